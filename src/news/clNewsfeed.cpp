/*
 * Shows the current news entry as a video tile with a caption and opens its store address when
 * pressed. The states run one way: Idle waits for clNewsManager and fills the tile, Show switches
 * it on in the next update, and Input then handles presses until the component starts again. The
 * store address travels through the manager: mCanShow sets pStoreURL during Idle, and mInput reads
 * it later.
 */
#include "news/clNewsfeed.h"

#include "engine/app/platform.h"
#include "engine/core/context.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/video/video_player.h"
#include "news/clNewsManager.h"
#include "news/clNewsTypes.h"
#include "shared/clGameRefs.h"
#include "ui/framework/clMenuCamera.h"
#include "ui/framework/clUiPointQuery.h"

namespace {

// Null until a tile has started; a later start puts its own tile here. The trace reads it through
// mCurrent.
eng::Ref<clNewsfeed> gCurrent;

} // namespace

const char* clNewsfeed::mName(enPrgCtrl s) {
    switch (s) {
    case enPrgCtrl::Null:
        return "Null";
    case enPrgCtrl::Idle:
        return "Idle";
    case enPrgCtrl::Show:
        return "Show";
    case enPrgCtrl::Input:
        return "Input";
    }
    return "?";
}

clNewsfeed* clNewsfeed::mCurrent() {
    return gCurrent.get();
}

void clNewsfeed::start() {
    gCurrent = eng::Ref<clNewsfeed>(this);
    pPrgCtrl = enPrgCtrl::Idle;
}

void clNewsfeed::update() {
    switch (pPrgCtrl) {
    case enPrgCtrl::Idle:
        mIdle();
        break;
    case enPrgCtrl::Show:
        // Each part is optional: a null reference skips its own step and the state still moves on.
        if (eng::GameObject* r = pRoot.get()) r->setActive(true);
        if (eng::BoxCollider2D* c = pCollider.get()) c->setEnabled(true);
        if (eng::VideoPlayer* v = pVideoPlayer.get()) v->play();
        // Saves pShown, which makes the manager move past this entry at its next start, so it
        // belongs here, where the tile really appears.
        if (clNewsManager* n = clGameRefs::pNewsManager.get()) n->mShow();
        pPrgCtrl = enPrgCtrl::Input;
        break;
    case enPrgCtrl::Input:
        mInput();
        break;
    default:
        break;
    }
}

void clNewsfeed::mIdle() {
    clNewsManager* news = clGameRefs::pNewsManager.get();
    // mCanShow comes last because it also sets pStoreURL. Until all three tests pass, the state
    // stays Idle and they run again each update.
    if (!news || !news->mItsReady() || !news->mCanShow()) return;
    const clMenuCamera* cam = clGameRefs::pMenuCamera ? clGameRefs::pMenuCamera->pScript.get() : nullptr;
    const float width = cam ? cam->pViewSize.pWidth : 0.0f;
    const bool tall = clMenuCamera::isIphoneX;
    const float m = tall ? 0.5f : 0.93f, y = tall ? -2.8f : -2.6f;
    // Places the tile m units in from the left edge of a view centred on 0: a width of 10 gives x
    // = -(5 - 0.93) = -4.07, or -4.5 when tall. The depth is kept.
    transform().setLocalPosition({-(width * 0.5f - m), y, transform().localPosition().z});
    if (eng::VideoPlayer* v = pVideoPlayer.get()) v->url = news->mGetVideoFilePath();
    if (eng::TextMesh* c = pCaption.get()) c->setText(news->mGetGameTitle()); // fitted to its strip
    pPrgCtrl = enPrgCtrl::Show;
}

void clNewsfeed::mInput() {
    const eng::Input& input = eng::ctx().service<eng::Input>();
    eng::Vec2 screen;
    // A touch that began this frame wins over the mouse. Held or moving touches do not count, so
    // one press acts once.
    if (input.touchCount() > 0 && input.touch(0).phase == eng::TouchPhase::Began)
        screen = input.touch(0).position;
    else if (input.mouseButtonDown(0))
        screen = input.mousePosition();
    else
        return;
    eng::Camera* cam = clMenuCamera::mFindCamera();
    if (!cam) return;
    const eng::Vec3 w = cam->screenToWorldPoint({screen.x, screen.y, 0});
    eng::Collider2D* hit = clUiColliderAt({w.x, w.y});
    // The match goes by object name, so the object with the collider must carry the tile's own
    // name.
    if (!hit || hit->gameObject().name() != gameObject().name()) return;
    clNewsManager* news = clGameRefs::pNewsManager.get();
    if (news && !news->pStoreURL.empty()) eng::Platform::openUrl(news->pStoreURL);
}

void clNewsTypes::mNewsfeed() {
    // Looks the tile up on each call instead of capturing it, so registering can come before any
    // tile exists.
    eng::Trace::add("newsTile", [](eng::JsonWriter& w) {
        clNewsfeed* t = clNewsfeed::mCurrent();
        if (!t) return false;
        const eng::TextMesh* caption = t->pCaption.get();
        const eng::VideoPlayer* player = t->pVideoPlayer.get();
        const eng::GameObject* root = t->pRoot.get();
        // Needs a frame shown as well as an active root, so a player still at 0 frames reports
        // false.
        const bool onScreen = root && root->activeInHierarchy() && player && player->framesShown() > 0;
        w.beginObject()
            .field("caption", caption ? caption->text : std::string())
            .field("pPrgCtrl", clNewsfeed::mName(t->pPrgCtrl))
            .field("videoFrames", player ? player->framesShown() : 0)
            .field("videoOnScreen", onScreen)
            .endObject();
        return true;
    });
}
