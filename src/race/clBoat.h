#pragma once
// The tow boat: drives ahead of the skier along its course's authored path, speeding up on the
// skier's own curve, raising its bow, bobbing, and dragging its wake six units behind.
#include <cstdint>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "race/clBobbing.h"
#include "shared/clGenericHolder.h"

namespace eng {
class SplineComputer;
class SplineFollower;
} // namespace eng

class clBoat : public eng::Component {
public:
    static constexpr float cSPEED_MAXIMUM = 16.0f;
    static constexpr float cBOBBING_FREQUENCY_Z = 0.4f;
    static constexpr float cBOBBING_MAGNITUDE_Z = 0.005f;
    static constexpr float cBOBBING_FREQUENCY_X = 0.4f;
    static constexpr float cBOBBING_MAGNITUDE_X = 0.0025f;

    enum class enPrgCtrl : std::int32_t { Null = 0, Idle = 1, Move = 2 };

    using stSpeed = stRideSpeed;
    using stBParam = stBobbingParam;
    using stBobbing = stBobbingAxes;
    struct stVisual {
        clTransformRef pTransform; // the drawn boat
        clTransformRef pBobbing;   // its bobbing child
    };

    bool pEnabled = false;
    enPrgCtrl pPrgCtrl = enPrgCtrl::Null;
    clTransformRef pTransform;
    stBobbing pBobbing;
    stSpeed pSpeed;
    stVisual pVisual;
    clTransformRef pTrail; // the wake object
    eng::Ref<eng::SplineComputer> pComputer;
    eng::Ref<eng::SplineFollower> pFollower;
    clTransformRef pRopeAnchor;

    void awake() override;
    void start() override;
    void update() override;

    void mEnabled(bool aEnabled);
    static float mGetPitch(const eng::Quat& aRotation);
    static float mGetYaw(const eng::Quat& aRotation);
    static float mGetRoll(const eng::Quat& aRotation);

private:
    void mAccelerate();
    void mMove();
    void mBobbing_Axis_X();
    void mBobbing_Axis_Z();
};
