/*
 * Finds the camera that draws the menus and maps interface objects through it to screen points.
 * awake fills in this component's own camera reference, registers the camera object and hands the
 * input service a resolver for taps by name; start then measures the view and widens it on tall
 * screens. The static lookups hold no state of their own and report failure when no camera or
 * object is found.
 */
#include "ui/framework/clMenuCamera.h"

#include <memory>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "shared/clGameRefs.h"
#include "ui/framework/clMenuManager.h"

// Each link of a chain may be empty; the manager's chain then falls through to the registered
// camera, so this also works with no menu manager in the scene.
eng::Camera* clMenuCamera::mFindCamera() {
    if (clMenuManager* m = clMenuManager::GetInstance())
        if (clMenuCamera* mc = m->pMenuCameraObject.get())
            if (eng::Camera* c = mc->pCamera.get()) return c;
    if (clGameRefs::pMenuCamera)
        if (clMenuCamera* mc = clGameRefs::pMenuCamera->pScript.get()) return mc->pCamera.get();
    return nullptr;
}

// A box collider wins over a circle when the object has both. With neither, the result is false
// and out stays untouched.
bool clMenuCamera::mScreenPointOf(std::string_view objectName, eng::Vec2& out) {
    eng::Camera* cam = mFindCamera();
    eng::GameObject* obj = eng::find(objectName);
    if (!cam || !obj) return false;
    eng::Vec2 offset{0, 0};
    if (auto* box = obj->getComponent<eng::BoxCollider2D>())
        offset = box->offset();
    else if (auto* circle = obj->getComponent<eng::CircleCollider2D>())
        offset = circle->offset();
    else
        return false;
    // The collider's offset is in the object's own space, so it must go through the transform
    // before the camera can project it.
    const eng::Vec3 world = obj->transform().transformPoint({offset.x, offset.y, 0});
    const eng::Vec3 screen = cam->worldToScreenPoint(world);
    out = {screen.x, screen.y};
    return true;
}

bool clMenuCamera::mIsOnScreen(std::string_view objectName) {
    eng::GameObject* obj = eng::find(objectName);
    eng::Vec2 p;
    if (!obj || !obj->activeInHierarchy() || !mScreenPointOf(objectName, p)) return false;
    const eng::Screen& s = eng::screen();
    // The edges count as off screen: on a 768 wide screen x = 767.5 passes, while 0 and 768 do
    // not.
    return p.x > 0 && p.y > 0 && p.x < static_cast<float>(s.width) && p.y < static_cast<float>(s.height);
}

void clMenuCamera::awake() {
    pTransform = &transform();
    pCamera = eng::Ref<eng::Camera>(gameObject().getComponent<eng::Camera>());
    if (eng::GameObject* obj = eng::find("MenuCamera")) {
        auto holder = std::make_shared<clGenericHolder<clMenuCamera>>();
        holder->mAssign(*obj);
        clGameRefs::pMenuCamera = holder;
    }
    // The input script's "tap <Name>" presses the centre of that interface object.
    eng::ctx().service<eng::Input>().setTapResolver([](std::string_view name) -> std::optional<eng::Vec2> {
        eng::Vec2 p;
        if (!mScreenPointOf(name, p)) return std::nullopt;
        return p;
    });
}

void clMenuCamera::start() {
    mSetViewSize();
}

void clMenuCamera::mSetViewSize() {
    eng::Camera* cam = pCamera.get();
    if (!cam) return;
    // orthographicSize is half the view's height: 5 gives 10 units, and an aspect of 0.5 then
    // gives a width of 5.
    pViewSize.pHeight = 2.0f * cam->orthographicSize;
    pViewSize.pWidth = pViewSize.pHeight * cam->aspect();
    const eng::Camera* race = eng::Camera::main();
    const float aspect = race ? race->aspect() : eng::screen().aspect();
    // A 1125 x 2436 screen has aspect 0.462 and gets the taller view; 9:16, at 0.5625, does not.
    if (aspect >= cTALL_ASPECT_MIN && aspect <= cTALL_ASPECT_MAX) {
        isIphoneX = true;
        eng::logLine("iPhone X detected");
        cam->orthographicSize = cORTHOGRAPHIC_SIZE_TALL;
    }
}
