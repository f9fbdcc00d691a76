#pragma once
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Camera;
}
class clSpring2D;

// Slides a menu part between its showing and hidden positions with the spring on its object.
class clMenuPositionComponent : public eng::Component {
public:
    // Layouts were made for a 768 x 1024 screen; world x positions scale from that aspect.
    static constexpr float cLAYOUT_ASPECT = 0.7496617f;

    void SnapToHiddenPosition();
    void SnapToShowingPosition();
    void SpringToHiddenPosition(float springDelay_);
    void SpringToShowingPosition(float springDelay_);
    bool IsIdle() const;
    bool IsNearEnough() const;
    void ChangeShowingPosition(eng::Vec3 newPos);
    void ChangeHiddenPosition(eng::Vec3 newPos);

    void awake() override;
    void update() override;

    eng::Ref<eng::Camera> pCamera;
    bool processingSpring = false;
    eng::Ref<clSpring2D> springComponent;
    bool useGameCamera = false;
    bool useWorldPosition = false;
    bool isHidding = false;
    eng::Vec3 showingPosition{0, 0, 0};
    eng::Vec3 hiddenPosition{0, 0, 0};
    float pOriginalShowingOffset = 0;
    float pOriginalHiddingOffset = 0;
    eng::Vec2 pWorkingShowingPosition{0, 0};
    eng::Vec2 pWorkingHiddenPosition{0, 0};
    bool showSceneViewGizmos = true;
    bool debugShow = false;
    bool debugHide = false;
    float springDelay = 0;

private:
    void mComputeWorkingPositions();
    void mSnapTo(eng::Vec2 p);
    void mSpringTo(eng::Vec2 p, float delay);
    void mApplySpring();
};
