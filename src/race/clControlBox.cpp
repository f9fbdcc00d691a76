/*
 * Answers whether a region was pressed, is held or was released, from the mouse or from touches
 * depending on pType. Each query first passes mTakesInput, then tests positions against the
 * region's rectangle. The box starts disabled, so its owner must call mEnabled(true) before a
 * query can return true.
 */
#include "race/clControlBox.h"

#include "engine/app/platform.h"
#include "engine/core/context.h"
#include "engine/input/input.h"
#include "ui/framework/clPopupManager.h"

clControlBox::clControlBox()
    : clControlBox(eng::Platform::isPhone() ? enControlType::Touch : enControlType::Mouse,
                   static_cast<float>(eng::screen().width), static_cast<float>(eng::screen().height)) {}

clControlBox::clControlBox(enControlType aType, float aScreenWidth, float aScreenHeight) : pType(aType) {
    // Dividing by 1.2 leaves the top sixth out: on a screen 1200 high the region reaches up to
    // 1000.
    pRegion.pDown = {0, 0, aScreenWidth, aScreenHeight / 1.2f};
}

const stRect* clControlBox::mRegion(enControlButton aID) const {
    switch (aID) {
    case enControlButton::RegionDown:
        return &pRegion.pDown;
    case enControlButton::RegionUp:
        return &pRegion.pUp;
    default:
        // An id without a region gives null, which mInside turns into false.
        return nullptr;
    }
}

bool clControlBox::mInside(enControlButton aID, const eng::Vec2& aPos) const {
    const stRect* r = mRegion(aID);
    return r && clGeoFunctions::mPointInRect(aPos.x, aPos.y, *r);
}

// While this is false, mIsControlUp reports no release either, so a finger lifted under a popup
// goes unseen by it.
bool clControlBox::mTakesInput() const {
    return pEnabled && !clPopupManager::mIsModalStanding();
}

bool clControlBox::mIsControlDown(enControlButton aID) const {
    if (!mTakesInput()) return false;
    const eng::Input& in = eng::ctx().service<eng::Input>();
    if (pType == enControlType::Mouse) return in.mouseButtonDown(0) && mInside(aID, in.mousePosition());
    bool answer = false;
    for (const eng::Touch& t : in.touches())
        if (t.phase == eng::TouchPhase::Began) answer = mInside(aID, t.position);
    return answer;
}

bool clControlBox::mIsControlUp(enControlButton aID) const {
    if (!mTakesInput()) return false;
    const eng::Input& in = eng::ctx().service<eng::Input>();
    if (pType == enControlType::Mouse) return in.mouseButtonUp(0) && mInside(aID, in.mousePosition());
    bool answer = false;
    for (const eng::Touch& t : in.touches())
        if (t.phase == eng::TouchPhase::Ended) answer = mInside(aID, t.position);
    return answer;
}

// For RegionDown, read aTouchPos only when the result is true; otherwise it may be unwritten or
// left from a touch that did not decide the answer.
bool clControlBox::mIsControlPress(enControlButton aID, eng::Vec3& aTouchPos) const {
    if (!mTakesInput()) return false;
    const eng::Input& in = eng::ctx().service<eng::Input>();
    if (pType == enControlType::Mouse) {
        if (!in.mouseButton(0)) return false;
        const eng::Vec2 m = in.mousePosition();
        if (aID == enControlButton::RegionUp) {
            aTouchPos = {m.x, m.y, 0};
            return mInside(aID, m);
        }
        if (aID == enControlButton::RegionDown && mInside(aID, m)) {
            aTouchPos = {m.x, m.y, 0};
            return true;
        }
        return false;
    }
    bool answer = false;
    // Touches count in whatever phase they are, unlike in the down and up queries, and the last
    // one settles the answer.
    for (const eng::Touch& t : in.touches()) {
        if (aID == enControlButton::RegionUp) {
            answer = mInside(aID, t.position);
        } else if (aID == enControlButton::RegionDown) {
            answer = mInside(aID, t.position);
            if (answer) aTouchPos = {t.position.x, t.position.y, 0};
        }
    }
    return answer;
}
