/*
 * Turns touch or mouse input into button states and callbacks. There is no update here, so the
 * owner has to call mInput; it asks mHit whether the pointer is on the button and passes the
 * outcome to mSetState, which changes the scale and fires the callbacks. A click is Down followed
 * by Up, both on the button; other endings fall back to Null.
 */
#include "ui/framework/clButton.h"

#include "engine/app/platform.h"
#include "engine/core/context.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "shared/clGameData.h"
#include "ui/framework/clMenuCamera.h"
#include "ui/framework/clUiPointQuery.h"

void clButton::awake() {
    pTransform = &transform();
}

// Enables the button, so an mEnabled(false) from before start does not last.
void clButton::start() {
    pControl.pType = eng::Platform::isPhone() ? enControlType::Touch : enControlType::Mouse;
    pControl.pState = enControlState::Null;
    pEnabled = true;
}

bool clButton::mHit(const eng::Vec2& screen) const {
    eng::Camera* cam = clMenuCamera::mFindCamera();
    eng::Collider2D* own = gameObject().getComponent<eng::Collider2D>();
    if (!cam || !own) return false;
    const eng::Vec3 w = cam->screenToWorldPoint({screen.x, screen.y, 0});
    // Comparing with the collider found at that point keeps a button from reacting when another
    // collider is found there instead.
    return clUiColliderAt({w.x, w.y}) == own;
}

void clButton::mSetState(enControlState aState) {
    switch (aState) {
    // Returns before mOnEvent, so a cancelled press makes no callback.
    case enControlState::Null:
        pControl.pState = aState;
        pTransform->setLocalScale(cBUTTON_NORMAL_STATE_SCALE);
        return;
    case enControlState::Down:
        if (pControl.pState == enControlState::Down) return;
        pControl.pState = aState;
        pTransform->setLocalScale(cBUTTON_PRESS_STATE_SCALE);
        if (mOnEventDown) mOnEventDown();
        break;
    case enControlState::Up:
        if (pControl.pState != enControlState::Down) return;
        pControl.pState = aState;
        pTransform->setLocalScale(cBUTTON_NORMAL_STATE_SCALE);
        if (mOnEventUp) mOnEventUp();
        break;
    }
    if (mOnEvent) mOnEvent(aState);
}

void clButton::mInput() {
    if (!pEnabled || !clGameData::pGame.pRunning) return;
    const eng::Input& in = eng::ctx().service<eng::Input>();
    if (pControl.pType == enControlType::Touch) {
        for (const eng::Touch& t : in.touches()) {
            const bool on = mHit(t.position);
            // A finger that slides off cancels the press at once; sliding back on does not restore
            // it, as only Began leads to Down.
            if (t.phase == eng::TouchPhase::Began && on)
                mSetState(enControlState::Down);
            else if (t.phase == eng::TouchPhase::Moved && !on)
                mSetState(enControlState::Null);
            else if (t.phase == eng::TouchPhase::Ended)
                mSetState(on && pControl.pState == enControlState::Down ? enControlState::Up
                                                                        : enControlState::Null);
        }
    } else {
        // The mouse may leave and come back while held: only the release position counts.
        const bool on = mHit(in.mousePosition());
        if (in.mouseButtonDown(0))
            mSetState(on ? enControlState::Down : enControlState::Null);
        else if (in.mouseButtonUp(0))
            mSetState(on && pControl.pState == enControlState::Down ? enControlState::Up
                                                                    : enControlState::Null);
    }
}
