/*
 * Moves a menu part with a spring whose P0 is the place to reach and whose p1 is where the part is
 * now. awake works out the showing and hidden places for the camera's aspect and puts the part at
 * one of them. The spring calls move only P0; update waits out any delay, steps the spring and
 * copies p1 to the transform until the spring is idle.
 */
#include "ui/framework/clMenuPositionComponent.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "ui/framework/clInterpolator.h"
#include "ui/framework/clMenuCamera.h"
#include "ui/framework/clSpring2D.h"

void clMenuPositionComponent::awake() {
    pCamera = eng::Ref<eng::Camera>(useGameCamera ? eng::Camera::main() : clMenuCamera::mFindCamera());
    if (!pCamera) {
        eng::logLine("ERROR: No menu Camera Found!");
    } else {
        pOriginalShowingOffset = showingPosition.x;
        pOriginalHiddingOffset = hiddenPosition.x;
    }
    mComputeWorkingPositions();
    processingSpring = false;
    springComponent = eng::Ref<clSpring2D>(gameObject().getComponent<clSpring2D>());
    if (!springComponent) eng::logLine("ERROR: No spring component attached!");
    // The position is set directly first, because the snap that follows does nothing when the
    // object has no spring.
    if (isHidding) {
        transform().setLocalPosition({pWorkingHiddenPosition.x, pWorkingHiddenPosition.y, hiddenPosition.z});
        SnapToHiddenPosition();
    } else {
        transform().setLocalPosition(
            {pWorkingShowingPosition.x, pWorkingShowingPosition.y, showingPosition.z});
        SnapToShowingPosition();
    }
}

// Only x is scaled, and from the stored originals, so repeated calls don't add up. On a camera of
// aspect 0.5 the scale is 0.5 / 0.75 = 0.667, and an x of 3 becomes 2.
void clMenuPositionComponent::mComputeWorkingPositions() {
    float scale = 1.0f;
    if (useWorldPosition)
        if (eng::Camera* cam = pCamera.get()) scale = cam->aspect() / cLAYOUT_ASPECT;
    pWorkingShowingPosition = {pOriginalShowingOffset * scale, showingPosition.y};
    pWorkingHiddenPosition = {pOriginalHiddingOffset * scale, hiddenPosition.y};
}

void clMenuPositionComponent::mApplySpring() {
    clSpring2D* s = springComponent.get();
    if (!s) return;
    transform().setLocalPosition({s->p1.x, s->p1.y, showingPosition.z});
}

// Both ends of the spring go to the same point, which leaves it no distance to cover. update
// clears processingSpring once the spring reports idle.
void clMenuPositionComponent::mSnapTo(eng::Vec2 p) {
    clSpring2D* s = springComponent.get();
    if (!s) return; // without a spring the part stays where its template put it
    s->SetP0(p);
    s->SetP1(p);
    processingSpring = true;
    mApplySpring();
}

// p1 is left alone, so the part sets off from wherever it is, even in mid-move. The new delay
// replaces one still running.
void clMenuPositionComponent::mSpringTo(eng::Vec2 p, float delay) {
    clSpring2D* s = springComponent.get();
    if (!s) return;
    springDelay = delay;
    s->SetP0(p);
    processingSpring = true;
}

void clMenuPositionComponent::SnapToHiddenPosition() {
    mSnapTo(pWorkingHiddenPosition);
}
void clMenuPositionComponent::SnapToShowingPosition() {
    mSnapTo(pWorkingShowingPosition);
}
void clMenuPositionComponent::SpringToHiddenPosition(float d) {
    mSpringTo(pWorkingHiddenPosition, d);
}
void clMenuPositionComponent::SpringToShowingPosition(float d) {
    mSpringTo(pWorkingShowingPosition, d);
}

bool clMenuPositionComponent::IsIdle() const {
    // A part without a spring counts as idle, so code waiting for it can go on, yet IsNearEnough
    // is false for it.
    clSpring2D* s = springComponent.get();
    return !s || s->IsIdle();
}
bool clMenuPositionComponent::IsNearEnough() const {
    clSpring2D* s = springComponent.get();
    return s && s->IsInsideNearRadius();
}

// The spring's P0 is not touched: the part heads for the new place only at the next snap or spring
// call. The same holds for ChangeHiddenPosition.
void clMenuPositionComponent::ChangeShowingPosition(eng::Vec3 newPos) {
    showingPosition = newPos;
    pOriginalShowingOffset = newPos.x;
    pOriginalHiddingOffset = hiddenPosition.x;
    mComputeWorkingPositions();
}

void clMenuPositionComponent::ChangeHiddenPosition(eng::Vec3 newPos) {
    hiddenPosition = newPos;
    pOriginalShowingOffset = showingPosition.x;
    pOriginalHiddingOffset = newPos.x;
    mComputeWorkingPositions();
}

void clMenuPositionComponent::update() {
    if (processingSpring) {
        // A delay of 0.02 with steps of 0.016 leaves 0.004 and waits; the next frame goes below
        // zero, and the spring takes its first step in that same frame.
        if (springDelay > 0) {
            springDelay -= clInterfaceStep();
            if (springDelay >= 0) return; // still waiting: nothing else this frame
            springDelay = 0;
        }
        if (clSpring2D* s = springComponent.get()) {
            s->Process();
            mApplySpring();
            if (s->IsIdle()) processingSpring = false;
        }
    }
    if (debugHide) {
        debugHide = false;
        SpringToHiddenPosition(0);
    }
    if (debugShow) {
        debugShow = false;
        SpringToShowingPosition(0);
    }
}
