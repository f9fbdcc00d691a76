#pragma once
// The skier: towed forward along its heading, held between the lanes' edges, lifted by ramps
// and dropped back into the water, bobbing on the waves; it breaks hazards in front of it,
// picks up swimmers into a chain that trails in its wake, and at the goal flings them onto
// the island. It lets go of the rope near the end of the course.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "race/clBobbing.h"
#include "shared/clGenericHolder.h"

namespace eng {
class Animator;
class Collider;
class SphereCollider;
class TrailRenderer;
} // namespace eng
class clItem;

class clPlayer : public eng::Component {
public:
    static constexpr bool cINVINCIBLE = false;
    static constexpr float cSPEED_MAXIMUM = 16.0f;
    static constexpr float cLIMIT_POSITION_RIGHT = 2.0f;
    static constexpr float cLIMIT_POSITION_LEFT = -2.0f;
    static constexpr float cBOBBING_FREQUENCY_Z = 0.2f;
    static constexpr float cBOBBING_MAGNITUDE_Z = 0.005f;
    static constexpr float cBOBBING_FREQUENCY_X = 0.4f;
    static constexpr float cBOBBING_MAGNITUDE_X = 0.0025f;
    static constexpr int cSWIMMER_INDEX_TRAIL_START = 7;
    static constexpr int cSWIMMER_INDEX_TRAIL_ADD = 2;
    static constexpr float cSWIMMER_DISTANCE_TO_JETSKI = 1.8f;
    static constexpr float cSWIMMER_DISTANCE_BETWEEN_SWIMMERS = 0.5f;
    static constexpr std::size_t cTRAIL_RECORDED = 100;
    static constexpr float cSKI_REACH_FRONT = 0.9f; // from the feet to the ski tips, world units
    static constexpr float cSKI_REACH_BACK = 0.7f;
    static constexpr float cSKI_SPREAD = 0.17f;    // from the middle to each ski
    static constexpr float cRIDE_TILT_MAX = 14.0f; // degrees the skis follow the facets by at most
    const std::int32_t cANIMATION_SKIING;
    const std::int32_t cANIMATION_GOAL;

    enum class enPrgCtrl : std::int32_t { Null = 0, Idle = 1, Move = 2, Goal = 3 };
    enum class enSwimCtrl : std::int32_t { Null = 0, Insert = 1, Trail = 2, Fall = 3, Goal = 4 };

    using stSpeed = stRideSpeed;
    using stBParam = stBobbingParam;
    using stBobbing = stBobbingAxes;
    struct stAngles {
        eng::Vec3 pReal{0, 0, 0};
        eng::Vec3 pMeshes{0, 0, 0};
        eng::Vec3 pShadow{0, 0, 0};
    };
    struct stReal {
        clTransformRef pTransform;
        eng::Ref<eng::SphereCollider> pCollider;
    };
    struct stVisual {
        clTransformRef pTransform;
        clTransformRef pBobbing;
        clTransformRef pMeshes;
        clTransformRef pCharacter;
        clTransformRef pSkiL;
        clTransformRef pSkiR;
    };
    struct stCamera {
        eng::Ref<eng::GameObject> pPosition;
        eng::Ref<eng::GameObject> pLookAt;
    };
    struct stLayerMask {
        std::int32_t pGround = 0;
        std::int32_t pSolid = 0;
    };
    struct stCrash {
        bool pEnabled = false;
        float pTime = 0;
        bool pRotation = false;
        float pDirection = 0;
        float pAngle = 0;
    };
    struct stGround {
        bool pFound = false;
        float pPosY = 0;
    };
    struct stAnchor {
        float pTime = 0;
        eng::Vec3 pPosition{0, 0, 0};
        // Once let go, where the boat drags the bar (world), told by the run engine each frame;
        // none: the bar falls away to the skier's left.
        std::optional<eng::Vec3> pPull;
    };
    // One member of the swimmer chain.
    struct stSwimmer {
        enSwimCtrl pCtrl = enSwimCtrl::Null;
        float pTime = 0;
        eng::Vec3 pGoalPos{0, 0, 0};
        eng::Vec3 pStartPos{0, 0, 0};
        float pGoalSpeed = 0;
        bool pCrater = false;
        eng::Ref<clItem> pScript;
        clTransformRef pMeshes;
        eng::Ref<eng::GameObject> pTransform; // the swimmer's object
        eng::Ref<eng::Animator> pAnimator;
        bool pDiveParFire = false;
        eng::Ref<eng::GameObject> pDiveParObj;
    };
    // The pick-up swing: one pivot and one clock for every swimmer being swung in.
    struct stInsert {
        clTransformRef pPivot;
        clTransformRef pPoint;
        float pTime = 0;
    };

    bool pEnabled = false;
    enPrgCtrl pPrgCtrl = enPrgCtrl::Null;
    clTransformRef pTransform;
    stLayerMask pLayerMask;
    stBobbing pBobbing;
    stSpeed pSpeed;
    stGround pGround;
    std::vector<stSwimmer> pSwimmers;
    std::vector<eng::Vec3> TrailRecorded;
    stCrash pCrash;
    clTransformRef pContainer;
    stAngles pAngles;
    eng::Ref<eng::Animator> pAnimator;
    stReal pReal;
    stVisual pVisual;
    stCamera pCamera;
    stInsert pInsert;
    eng::Ref<eng::SphereCollider> pCollider;
    eng::Ref<eng::TrailRenderer> pTrail;
    clTransformRef pRopeAnchor;
    bool pFalling = false;
    stAnchor pAnchor;

    clPlayer();

    void awake() override;
    void start() override;
    void update() override;

    void mEnabled(bool aEnabled);
    void mSetDirection(float aAngle);
    // Forwarded by clPlayerCollider for every trigger contact.
    void mOnContact(eng::Component& aCollider);
    eng::GameObject* mFireParticle(const std::string& aParticle, const eng::Vec3& aPosition, bool aLocal);

    // The chain (driven by the per-frame step and the contacts).
    void mSwimmerPickUp(eng::Collider& aCollider);
    void mSwimmers();
    void mSwimmerInsert(int aSwimmerIdx);
    void mSwimmerTrailing(int aTrailLength, int aSwimmerIdx);
    void mSwimmerFall(int aSwimmerIdx);
    void mSwimmerGoal();
    void mSwimmersKnockOff();
    void mGoalReached();

    void mCheckSolid();

    static const char* mName(enPrgCtrl aValue);
    static const char* mName(enSwimCtrl aValue);

private:
    void mAccelerate();
    void mDecelerate();
    void mMove();
    void mCheckFront();
    void mCheckGround();
    void mCrash();
    void mBobbing();
    void mBobbing_Axis_X();
    void mBobbing_Axis_Z();
    void mCheckRopeLine();
    void mRideWaves();
    bool mRayCastDirection(const eng::Vec3& aOrigin, const eng::Vec3& aDirection, float aLength,
                           std::int32_t aMask, eng::Collider*& aHit) const;
    void mHaptic(int aIntensity) const;
    void mSwimmerFalls(stSwimmer& aSwimmer);
};
