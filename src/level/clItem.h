#pragma once
// Items: the goal trigger, the swimmers the skier picks up, and the spinning riser. The skier and
// the swimmer chain drive a swimmer's animation through the operations here.
#include <cstdint>

#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/physics/collider.h"
#include "level/clMonoBase.h"

class clItem : public clMonoBase {
public:
    eng::Ref<eng::Animator> pAnimator;
    // The float ring, a separate object.
    clTransformRef pFloater;
    clTransformRef pMeshes;
    const std::int32_t cANIMATION_IDLE = eng::Animator::stringToHash("Base Layer.StandIdle");
    const std::int32_t cANIMATION_HANGING = eng::Animator::stringToHash("Base Layer.SwimDrag");
    const std::int32_t cANIMATION_HIT = eng::Animator::stringToHash("Base Layer.FrogDive");
    const std::int32_t cANIMATION_GOAL = eng::Animator::stringToHash("Base Layer.Hit");

    // Dives off the float when the skier touches it.
    void mHitByPlayer();
    void mPlayAnimatorHanging();
    void mPlayAnimationIdle();
    void mPlayAnimationFall();
    void mPlayerAnimationGoal();
};

// The goal trigger at the end of the course.
class clItem_00 : public clItem {
public:
    eng::Ref<eng::BoxCollider> pCollider;
    void mDefaults(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition,
                   const eng::Vec3& aRotation, enBehavior aBehavior, float aDelayRun) override;
};

// A swimmer waiting on its float.
class clItem_01 : public clItem {
public:
    eng::Ref<eng::SphereCollider> pCollider;
    void mDefaults(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition,
                   const eng::Vec3& aRotation, enBehavior aBehavior, float aDelayRun) override;
};

// Rises half a unit out of the water, then spins half a turn a second.
class clItem_02 : public clItem {
public:
    struct stMove {
        bool pEnabled = false;
        float pTime = 0.0f;
        float pPosY = 0.0f;
    };
    const eng::Vec3 cMESH_DEFAULT_POSITION{0.0f, 0.0f, 0.0f};
    stMove pMove;
    float pAngle = 0.0f;
    clTransformRef pMesh;
    eng::Ref<eng::BoxCollider> pCollider;
    clTransformRef pShadow;

    void mDefaults(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition,
                   const eng::Vec3& aRotation, enBehavior aBehavior, float aDelayRun) override;
    void update() override;
};
