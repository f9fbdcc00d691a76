#pragma once
// Hazards: obstacles floating on the course. Some rock gently; the skier's front check turns
// their collider off and breaks them apart.
#include <vector>

#include "engine/core/handle.h"
#include "engine/destruct/breakable_part.h"
#include "engine/physics/collider.h"
#include "level/clMonoBase.h"

class clHazard : public clMonoBase {
public:
    // Set in the template; may be empty.
    std::vector<eng::Ref<eng::BreakablePart>> pBreakableParts;

    // 100 points of damage to every breakable part, in order. The hazard itself stays put.
    void mShatter();

protected:
    // Placement shared by every hazard: stored values, world pose, collider on, enabled.
    void mPlace(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition, const eng::Vec3& aRotation,
                enBehavior aBehavior, float aDelayRun, eng::BoxCollider* aCollider);
};

// A hazard that rocks on the waves: a small tilt about x and a smaller one about z, in phase.
class clHazardRocking : public clHazard {
public:
    static constexpr float cBOBBING_MAGNITUDE_X = 0.01f;
    static constexpr float cBOBBING_FREQUENCY_X = 0.4f;
    static constexpr float cBOBBING_MAGNITUDE_Z = 0.005f;
    static constexpr float cBOBBING_FREQUENCY_Z = 0.4f;

    float pTime = 0.0f;
    clTransformRef pMesh;
    eng::Ref<eng::BoxCollider> pCollider;

    void mDefaults(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition,
                   const eng::Vec3& aRotation, enBehavior aBehavior, float aDelayRun) override;
    void update() override;

protected:
    // Only the first rocking hazard puts its mesh back in the middle when it is handed out.
    virtual bool mResetsMesh() const { return false; }
};

// A hazard that does not move: only its collider.
class clHazardStill : public clHazard {
public:
    eng::Ref<eng::BoxCollider> pCollider;

    void mDefaults(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition,
                   const eng::Vec3& aRotation, enBehavior aBehavior, float aDelayRun) override;
};

// A hazard that does not move, with its mesh wired.
class clHazardStillMesh : public clHazardStill {
public:
    float pTime = 0.0f;
    clTransformRef pMesh;
};

class clHazard_00 : public clHazardRocking {
protected:
    bool mResetsMesh() const override { return true; }
};
class clHazard_10 : public clHazardRocking {};
class clHazard_11 : public clHazardRocking {};
class clHazard_12 : public clHazardRocking {};

class clHazard_01 : public clHazardStill {};
class clHazard_02 : public clHazardStill {};
class clHazard_03 : public clHazardStill {};
class clHazard_04 : public clHazardStill {};
class clHazard_05 : public clHazardStill {};

class clHazard_13 : public clHazardStillMesh {};
class clHazard_14 : public clHazardStillMesh {};
class clHazard_15 : public clHazardStillMesh {};
class clHazard_16 : public clHazardStillMesh {};
class clHazard_17 : public clHazardStillMesh {};
