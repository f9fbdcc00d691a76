/*
 * Turns held keys or a pad's stick into synthetic pointer events on the input queue, keeping one
 * imaginary pointer in pDown and pPointerX. Each frame update reads the direction, then presses,
 * moves or lifts that pointer through mPointer. Steering counts only while the engine is in
 * Process, so leaving that state also lifts a pointer still held.
 */
#include "race/clKeyControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/context.h"
#include "engine/input/input.h"
#include "race/clEngine.h"
#include "shared/clGameRefs.h"
#include "ui/framework/clMenuCamera.h"
#include "ui/framework/clMenuManager.h"
#include "ui/framework/clPopupManager.h"

namespace {

eng::Input& mInput() {
    return eng::ctx().service<eng::Input>();
}

bool mRacing() {
    clEngine* engine = clGameRefs::pEngine ? clGameRefs::pEngine->pScript.get() : nullptr;
    return engine && engine->pPrgCtrl == clEngine::enPrgCtrl::Process;
}

// A box standing in front of the menu takes the keys away from Play.
bool mPopupStanding() {
    clMenuManager* menus = clMenuManager::GetInstance();
    clPopupManager* popups = menus ? menus->pPopupManager.get() : nullptr;
    return popups && !popups->popupList.empty();
}

} // namespace

float clKeyControl::mDirection() {
    const eng::Input& in = mInput();
    // Opposite keys held together cancel to 0, and the stick then decides.
    const float keys = static_cast<float>((in.key("right") || in.key("d") || in.padButton("dpright")) -
                                          (in.key("left") || in.key("a") || in.padButton("dpleft")));
    if (keys != 0) return keys;
    const float stick = in.padAxis("leftx");
    return std::fabs(stick) < cDEAD_ZONE ? 0.0f : stick;
}

void clKeyControl::update() {
    const eng::Input& in = mInput();
    if (eng::time().timeScale == 0) return; // paused: the keys belong to the pause box

    if ((in.keyDown("return") || in.keyDown("space") || in.padButtonDown("a")) && !mPopupStanding() &&
        clMenuCamera::mIsOnScreen("PlayButton")) {
        eng::InputEvent tap;
        tap.type = eng::InputEvent::Type::Tap;
        tap.key = "PlayButton";
        tap.synthetic = true;
        mInput().queue(tap);
    }

    const float direction = mRacing() ? mDirection() : 0.0f;
    if (direction == 0) {
        if (pDown) mPointer(2, pPointerX);
        pDown = false;
        return;
    }
    const float width = static_cast<float>(eng::screen().width);
    // The press is sent without movement because the engine takes the first pressed frame as the
    // drag's starting point.
    if (!pDown) {
        pDown = true;
        pPointerX = width * 0.5f;
        mPointer(0, pPointerX);
        return;
    }
    // At full direction a frame of 1/60 s moves the pointer 10 pixels, at half stick 5. It stops
    // at the screen's sides.
    pPointerX = std::clamp(pPointerX + direction * cDRAG_SPEED * eng::time().deltaTime, 0.0f, width);
    mPointer(1, pPointerX);
}

// aType is 0 for press, 1 for move and anything else for release. The events match the device's
// kind, touch or mouse.
void clKeyControl::mPointer(int aType, float aX) {
    const bool touch = mInput().touchDevice();
    using T = eng::InputEvent::Type;
    eng::InputEvent e;
    e.type = aType == 0   ? (touch ? T::TouchDown : T::MouseDown)
             : aType == 1 ? (touch ? T::TouchMove : T::MouseMove)
                          : (touch ? T::TouchUp : T::MouseUp);
    e.position = {aX, static_cast<float>(eng::screen().height) * cDRAG_HEIGHT};
    e.synthetic = true;
    mInput().queue(e);
}
