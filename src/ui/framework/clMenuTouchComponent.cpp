/*
 * Turns the first finger, or the mouse where the platform is not a phone, into button presses on
 * the object's own 2D collider. Each update maps the screen point through pCamera to a world point
 * and asks whether the collider found there is this one. isRollOverStateOn carries the hold from
 * frame to frame: its rise posts the down name and its fall restores the scale. awake must run
 * first, since it finds the camera and records the scales that update switches between.
 */
#include "ui/framework/clMenuTouchComponent.h"

#include "engine/app/platform.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "ui/framework/clMenuCamera.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/framework/clSoundCalls.h"
#include "ui/framework/clSwipeControl.h"
#include "ui/framework/clUiPointQuery.h"

eng::Collider2D* clMenuTouchComponent::mCollider() const {
    return gameObject().getComponent<eng::Collider2D>();
}

void clMenuTouchComponent::mApplyColliderState() {
    if (eng::Collider2D* c = mCollider()) c->setEnabled(isInputEnabled);
}

void clMenuTouchComponent::awake() {
    pCamera = eng::Ref<eng::Camera>(useGameCamera ? eng::Camera::main() : clMenuCamera::mFindCamera());
    if (!pCamera) eng::logLine("ERROR: No Menu Camera Found!");
    isRollOverStateOn = false;
    // The resting scale is recorded once, here: an object at scale 2 grows to 2.2 while held and
    // returns to 2, whatever scale it was given in between.
    pOriginalScale = transform().localScale();
    pRolloverScale = pOriginalScale * 1.1f;
    requestWasByMouseClick = false;
    lastTouchPosition = {-5000, 5000};
    previousInputEnableState = isInputEnabled;
    mApplyColliderState();
}

void clMenuTouchComponent::SetInputEnabled(bool state) {
    // Only one earlier state is remembered, so each call replaces what RestorePreviousInputState
    // will bring back.
    previousInputEnableState = isInputEnabled;
    isInputEnabled = state;
    mApplyColliderState();
}

void clMenuTouchComponent::RestorePreviousInputState() {
    isInputEnabled = previousInputEnableState;
    mApplyColliderState();
}

bool clMenuTouchComponent::mOnCollider(const eng::Vec2& world) const {
    eng::Collider2D* own = mCollider();
    // A different collider returned for the point hides this button, so overlapping buttons do not
    // both react.
    return own && clUiColliderAt(world) == own;
}

bool clMenuTouchComponent::mHit(const eng::Vec2& screen, eng::Vec2& world) const {
    eng::Camera* cam = pCamera.get();
    if (!cam) return false;
    const eng::Vec3 w = cam->screenToWorldPoint({screen.x, screen.y, 0});
    world = {w.x, w.y};
    return mOnCollider(world);
}

void clMenuTouchComponent::mPost(const std::string& name) {
    if (name.empty()) return;
    // Without a hash the post carries no data table, and a handler reading it gets its fallback
    // values.
    if (touchNotificationHash.empty())
        clNotificationCenter::PostNotification(this, name);
    else
        clNotificationCenter::PostNotification(
            this, name, {{HASHTABLE_STR, touchNotificationHash}, {HASHTABLE_STR2, touchNotificationHash2}});
}

void clMenuTouchComponent::update() {
    // Without a camera there is no way to map touches: the button ignores input.
    // A carousel that holds the finger keeps the buttons from firing under it.
    if (!isInputEnabled || !pCamera || clSwipeControl::SwipeControlHasInputLock()) return;
    const eng::Input& input = eng::ctx().service<eng::Input>();
    bool touched = false, ended = false;
    eng::Vec2 world;
    // Only the first finger counts. A cancelled touch is taken as no touch, so it ends the hold
    // like a finger that slid off.
    if (input.touchCount() > 0) {
        const eng::Touch& t = input.touch(0);
        if (t.phase != eng::TouchPhase::Canceled && mHit(t.position, world)) {
            touched = true;
            ended = t.phase == eng::TouchPhase::Ended;
            lastTouchPosition = world;
        }
    }
    if (!eng::Platform::isPhone()) {
        if (input.mouseButton(0) && mHit(input.mousePosition(), world)) {
            requestWasByMouseClick = true;
            touched = true;
            lastTouchPosition = world;
        }
        // One shot: the flag is cleared before posting, and the post needs neither a hit nor
        // touchEventsEnabled.
        if (debugTouchUp) {
            debugTouchUp = false;
            clNotificationCenter::PostNotification(
                this, touchUpNotification,
                {{HASHTABLE_STR, touchNotificationHash}, {HASHTABLE_STR2, touchNotificationHash2}});
        }
    }
    const bool scale = rolloverEnabled && rollOverType == SCALE;
    if (touched && isRollOverStateOn) {
        // A finger's up post happens on its Ended frame while the hold is still on; the scale goes
        // back on the next update without a hit.
        if (ended && touchEventsEnabled) mPost(touchUpNotification);
    } else if (touched) {
        isRollOverStateOn = true;
        if (scale) transform().setLocalScale(pRolloverScale);
        if (touchEventsEnabled) {
            mPost(touchDownNotification);
            if (soundOnTouchDown) clSoundCalls::mPlaySound(touchDownSoundID);
        }
    } else if (isRollOverStateOn) {
        isRollOverStateOn = false;
        if (scale) transform().setLocalScale(pOriginalScale);
        // The mouse gives no Ended phase, so its up post is made here, tested at the last world
        // point that hit. A finger that slides off leaves this flag unset and posts nothing.
        if (requestWasByMouseClick) {
            requestWasByMouseClick = false;
            if (touchEventsEnabled && mOnCollider(lastTouchPosition)) mPost(touchUpNotification);
        }
    }
}
