/*
 * Steps the skier once a frame through a small state machine: Move speeds up, advances, tows the
 * chain, tests for hazards ahead and finds the ground, while Goal brakes and lets the chain finish
 * its flight. The rules work on pReal; pVisual and pContainer are copied from it, and bobbing,
 * rope release and wave tilt are laid on top afterwards. start leaves the state at Idle until
 * mEnabled begins the run. Contacts arrive through mOnContact, which passes pick-ups and the goal
 * to the chain methods.
 */
#include "race/clPlayer.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/context.h"
#include "engine/core/portable_math.h"
#include "engine/core/trace.h"
#include "engine/physics/physics_world.h"
#include "engine/render/trail_renderer.h"
#include "level/clHazard.h"
#include "level/clItem.h"
#include "level/clMonoBase.h"
#include "platform/clIOSTools.h"
#include "profile/clProfileManager.h"
#include "race/clMainCamera.h"
#include "race/clRaceTypes.h"
#include "race/clWater.h"
#include "shared/clGameData.h"
#include "shared/clGameDefs.h"
#include "shared/clGameRefs.h"
#include "util/clSceneTools.h"

namespace {

constexpr float cPI = 3.14159265f;

clMainCamera* mMainCamera() {
    return clGameRefs::pMainCamera ? clGameRefs::pMainCamera->pScript.get() : nullptr;
}

} // namespace

const char* clPlayer::mName(enPrgCtrl aValue) {
    switch (aValue) {
    case enPrgCtrl::Idle:
        return "Idle";
    case enPrgCtrl::Move:
        return "Move";
    case enPrgCtrl::Goal:
        return "Goal";
    default:
        return "Null";
    }
}

const char* clPlayer::mName(enSwimCtrl aValue) {
    switch (aValue) {
    case enSwimCtrl::Insert:
        return "Insert";
    case enSwimCtrl::Trail:
        return "Trail";
    case enSwimCtrl::Fall:
        return "Fall";
    case enSwimCtrl::Goal:
        return "Goal";
    default:
        return "Null";
    }
}

// The hashes are const members, so they have to be set here. TrailRecorded gets its full 100
// entries at once because mSwimmers writes into it by index and does not grow it.
clPlayer::clPlayer()
    : cANIMATION_SKIING(eng::Animator::stringToHash("Base Layer.Ski_Idle")),
      cANIMATION_GOAL(eng::Animator::stringToHash("UpperBody.Cristo")), TrailRecorded(cTRAIL_RECORDED) {}

void clPlayer::awake() {
    pTransform = &transform();
    // Physics queries take a bit mask, not a layer number: layer 8, say, becomes 1 << 8 = 256.
    pLayerMask.pGround = 1 << eng::LayerMask::nameToLayer(clGameDefs::cLAYERMASK_GROUND);
    pLayerMask.pSolid = 1 << eng::LayerMask::nameToLayer(clGameDefs::cLAYERMASK_SOLID);
}

void clPlayer::start() {
    if (clMainCamera* cam = mMainCamera())
        cam->mAssignObjects(pCamera.pLookAt.get(), pCamera.pPosition.get());
    pSwimmers.clear();
    if (eng::Animator* a = pAnimator.get()) a->play(cANIMATION_SKIING);
    pPrgCtrl = enPrgCtrl::Idle;
}

void clPlayer::mEnabled(bool aEnabled) {
    pEnabled = aEnabled;
    pPrgCtrl = enPrgCtrl::Move;
}

void clPlayer::mSetDirection(float aAngle) {
    // The heading is a yaw in degrees. pReal has to turn because mMove advances along its own
    // forward axis; pVisual turns with it so the drawn skier faces the way it travels.
    pAngles.pReal.y = aAngle;
    const eng::Quat q = eng::euler(pAngles.pReal);
    if (pReal.pTransform) pReal.pTransform->setLocalRotation(q);
    if (pVisual.pTransform) pVisual.pTransform->setLocalRotation(q);
}

void clPlayer::update() {
    if (pEnabled) {
        switch (pPrgCtrl) {
        case enPrgCtrl::Goal:
            mDecelerate();
            mMove();
            mSwimmers();
            break;
        case enPrgCtrl::Move:
            mAccelerate();
            mMove();
            mSwimmers();
            mCheckFront();
            mCrash();
            mCheckGround();
            break;
        case enPrgCtrl::Idle:
        case enPrgCtrl::Null:
            break;
        }
    }
    // These run even while pEnabled is false. mRideWaves comes last because it samples the sea at
    // the position set above and reads this frame's pGround.pFound.
    mBobbing();
    mCheckRopeLine();
    mRideWaves();
}

void clPlayer::mAccelerate() {
    pSpeed.pTime += eng::time().deltaTime;
    // Full speed takes two seconds: after one second the argument is 0.5 and the smoothstep gives
    // half of 16, which is 8. The pitch magnitude below uses the time unhalved and is full after
    // one second.
    pSpeed.pValue = eng::smoothStep(0, cSPEED_MAXIMUM, pSpeed.pTime * 0.5f);
    pBobbing.pAxis_X.pMagnitude = eng::smoothStep(0, cBOBBING_MAGNITUDE_X, pSpeed.pTime);
    clGameData::pGame.pSpeed = pSpeed.pValue;
}

void clPlayer::mDecelerate() {
    pSpeed.pTime += eng::time().deltaTime;
    // mGoalReached zeroes pTime first, or this curve would begin at its end. It falls from
    // cSPEED_MAXIMUM, not from the current speed, and reaches zero after half a second; at 0.25 s
    // it gives 8.
    pSpeed.pValue = eng::smoothStep(cSPEED_MAXIMUM, 0, pSpeed.pTime * 2.0f);
    clGameData::pGame.pSpeed = pSpeed.pValue;
}

void clPlayer::mMove() {
    eng::Transform* real = pReal.pTransform;
    if (!real) return;
    real->translate({0, 0, pSpeed.pValue * eng::time().deltaTime}, eng::Space::Self);
    // The lane limits hold during the run alone: at x = 2.3 the skier is put back to 2 with z
    // kept, so it slides along the edge. In Goal it coasts without them.
    if (pPrgCtrl == enPrgCtrl::Move) {
        eng::Vec3 p = real->position();
        if (p.x >= cLIMIT_POSITION_RIGHT) p.x = cLIMIT_POSITION_RIGHT;
        if (p.x <= cLIMIT_POSITION_LEFT) p.x = cLIMIT_POSITION_LEFT;
        real->setPosition(p);
    }
    if (pContainer) pContainer->setLocalPosition(real->localPosition());
    if (pVisual.pTransform) pVisual.pTransform->setLocalPosition(real->localPosition());
    clGameData::pPlayer.pPosition = real->position();
}

// Every ray of the skier is one unit long, whatever length its caller has in mind.
bool clPlayer::mRayCastDirection(const eng::Vec3& aOrigin, const eng::Vec3& aDirection, float aLength,
                                 std::int32_t aMask, eng::Collider*& aHit) const {
    (void)aLength;
    eng::RaycastHit hit;
    if (!eng::physics().raycast(aOrigin, aDirection, hit, 1.0f, aMask)) return false;
    aHit = hit.collider;
    return true;
}

void clPlayer::mCheckFront() {
    if (cINVINCIBLE || !pReal.pTransform) return;
    const eng::Vec3 fwd = pReal.pTransform->forward();
    const eng::Vec3 p = pReal.pTransform->position();
    eng::BoxCollider* candidate = nullptr;
    eng::Collider* hit = nullptr;
    // Two rays, 0.25 to either side and one unit up, start one unit ahead of the skier and so
    // cover the stretch from one to two units in front. If both hit, the second result replaces
    // the first.
    if (mRayCastDirection(fwd + eng::Vec3(p.x + 0.25f, p.y + 1, p.z), fwd, 1.0f, pLayerMask.pSolid, hit))
        candidate = hit->gameObject().getComponent<eng::BoxCollider>();
    if (mRayCastDirection(fwd + eng::Vec3(p.x - 0.25f, p.y + 1, p.z), fwd, 1.0f, pLayerMask.pSolid, hit))
        candidate = hit->gameObject().getComponent<eng::BoxCollider>();
    if (!candidate) return;
    // Switched off first so that the rays of the next frames do not find the same box again and
    // knock off more swimmers.
    candidate->setEnabled(false);
    if (clHazard* hazard = candidate->gameObject().getComponentInParent<clHazard>()) hazard->mShatter();
    if (clMainCamera* cam = mMainCamera()) cam->mSetShake(2, 0.05f, 0.005f, 0.0f);
    mHaptic(0);
    mSwimmersKnockOff();
}

void clPlayer::mCheckGround() {
    eng::Transform* real = pReal.pTransform;
    if (!real) return;
    eng::RaycastHit hit;
    const eng::Vec3 p = real->position();
    // The ray starts one unit above the skier so a ramp surface slightly higher than its position
    // is still found. pFound then stays true from the ramp through the jump until the water is
    // reached.
    if (eng::physics().raycast(p + eng::Vec3(0, 1, 0), {0, -1, 0}, hit, 100.0f, pLayerMask.pGround)) {
        pGround.pFound = true;
        eng::Vec3 lp = real->localPosition();
        real->setLocalPosition({lp.x, hit.point.y - 0.2f, lp.z});
        if (pVisual.pTransform) pVisual.pTransform->setLocalPosition(real->localPosition());
        pGround.pPosY = 0;
        return;
    }
    // No ramp was touched since the start or the last splash, so the skier is on the water and
    // keeps its height.
    if (!pGround.pFound) return;
    // In the air after a ramp: the drop grows every frame, so the fall speeds up.
    pGround.pPosY += eng::time().deltaTime * 0.1f;
    // At 60 frames a second the first step down is about 0.0017, the sixtieth 0.1, and the whole
    // drop after that second about 3.05.
    float y = p.y - pGround.pPosY;
    // Clearing pFound here ends the fall, so the splash and the haptic fire once per jump.
    if (y < 0) {
        mHaptic(1);
        mFireParticle(clGameDefs::cPARTICLE_DIVE_SPLASH, {p.x, 0, p.z + 3}, false);
        pGround.pFound = false;
        y = 0;
    }
    real->setPosition({p.x, y, p.z});
    if (pVisual.pTransform) pVisual.pTransform->setPosition(real->position());
}

void clPlayer::mCrash() {
    if (!pCrash.pEnabled || !pVisual.pTransform) return;
    pCrash.pTime += eng::time().deltaTime;
    // A quarter sine over 0.4 s, quick at first and easing into pAngle: at 0.2 s the yaw is about
    // 0.71 of it. The clamp makes the last frame end on pAngle however long that frame was.
    const float u = pCrash.pTime / 0.4f;
    const eng::Vec3 e = pVisual.pTransform->localEulerAngles();
    pVisual.pTransform->setLocalEulerAngles(
        {e.x, pCrash.pAngle * eng::pmath::sin(eng::clamp01(u) * cPI / 2), e.z});
    if (u >= 1) {
        pCrash.pTime = 0;
        pCrash.pEnabled = false;
    }
}

void clPlayer::mCheckSolid() {
    eng::SphereCollider* body = pCollider.get();
    if (!body || !pReal.pTransform) return;
    const eng::ColliderShape s = body->shape();
    std::vector<eng::Collider*> found =
        eng::physics().overlapSphere(s.center, s.radius, pLayerMask.pSolid, eng::QueryTriggers::Ignore);
    if (found.size() > 4) found.resize(4);
    for (eng::Collider* c : found) {
        eng::Vec3 dir;
        float dist = 0;
        if (eng::PhysicsWorld::computePenetration(*body, *c, dir, dist))
            pReal.pTransform->setPosition(pReal.pTransform->position() + dir * dist);
    }
    if (pVisual.pTransform) pVisual.pTransform->setPosition(pReal.pTransform->position());
}

void clPlayer::mBobbing() {
    mBobbing_Axis_X();
    mBobbing_Axis_Z();
}

void clPlayer::mBobbing_Axis_X() {
    // Pitch and heave belong to the run, where mAccelerate grows their magnitude from zero; the
    // roll carries on in every state.
    if (pPrgCtrl != enPrgCtrl::Move || !pVisual.pBobbing) return;
    pBobbing.mPitchAndHeave(*pVisual.pBobbing, cBOBBING_FREQUENCY_X);
}

void clPlayer::mBobbing_Axis_Z() {
    if (!pVisual.pBobbing) return;
    pBobbing.mRoll(*pVisual.pBobbing, cBOBBING_FREQUENCY_Z, cBOBBING_MAGNITUDE_Z);
}

// The drawn skier stands on the sea the player sees: the facets under the skis lift and tilt the
// skis and the body on them together. On a ramp or in the air the body keeps the skier's height.
void clPlayer::mRideWaves() {
    eng::Transform* meshes = pVisual.pMeshes.get();
    eng::Transform* visual = pVisual.pTransform.get();
    clWater* sea = clWater::pInstance.get();
    if (!meshes || !visual) return;
    float lift = 0, pitch = 0, roll = 0;
    if (sea && !pGround.pFound) {
        const eng::Vec3 p = visual->position(), f = visual->forward(), r = visual->right();
        // Sea height relative to the drawn skier; a spot without a surface counts as world height
        // zero.
        auto at = [&](const eng::Vec3& q) { return sea->mSurfaceHeight({q.x, q.z}).value_or(0.0f) - p.y; };
        const float tip = at(p + f * cSKI_REACH_FRONT), tail = at(p - f * cSKI_REACH_BACK), mid = at(p);
        const float left = at(p - r * cSKI_SPREAD), right = at(p + r * cSKI_SPREAD);
        // A crest under the feet would poke through a ski laid from tail to tip: rest on the highest.
        lift = std::max(
            {(tip * cSKI_REACH_BACK + tail * cSKI_REACH_FRONT) / (cSKI_REACH_FRONT + cSKI_REACH_BACK), mid,
             (left + right) * 0.5f});
        // With tip 0.16, tail 0, mid 0.1 and flat sides, the line from tail to tip passes the feet
        // at 0.16 * 0.7 / 1.6 = 0.07, so mid wins and lift is 0.1. The pitch is then about -5.7
        // degrees, tips up. A side difference of 0.1 over 0.34 would roll 16.4 degrees and is held
        // to 14.
        const float degrees = 180.0f / cPI;
        pitch = eng::clampf(-eng::pmath::atan2(tip - tail, cSKI_REACH_FRONT + cSKI_REACH_BACK) * degrees,
                            -cRIDE_TILT_MAX, cRIDE_TILT_MAX);
        roll = eng::clampf(eng::pmath::atan2(right - left, 2 * cSKI_SPREAD) * degrees, -cRIDE_TILT_MAX,
                           cRIDE_TILT_MAX);
    }
    // Written even without a sea or off the water: the zeros then level the skis after the last
    // wave.
    const eng::Vec3 lp = meshes->localPosition();
    meshes->setLocalPosition({lp.x, lift, lp.z});
    meshes->setLocalRotation(eng::euler(pitch, 0, roll));
}

void clPlayer::mCheckRopeLine() {
    if (!pReal.pTransform || !pRopeAnchor) return;
    if (pReal.pTransform->position().z < 350.0f) return;
    // pTime still at zero marks the first frame past the line. The bar moves under the skier here,
    // so pPosition holds the offset in the skier's frame from which both paths below start.
    if (pAnchor.pTime == 0) {
        pRopeAnchor->setParent(pReal.pTransform, true);
        pAnchor.pPosition = pRopeAnchor->localPosition();
        if (eng::Animator* a = pAnimator.get()) a->crossFade(cANIMATION_GOAL, 0.25f);
    }
    pAnchor.pTime += eng::time().deltaTime;
    if (!pAnchor.pPull) {
        const float u = pAnchor.pTime / 0.2f;
        pRopeAnchor->setLocalPosition(
            {eng::smoothStep(pAnchor.pPosition.x, -5, u), eng::smoothStep(pAnchor.pPosition.y, 0, u), 0});
        return;
    }
    // Let go, the bar flies from the hands to the boat, which drags it on the water behind it.
    const float u = eng::clamp01(pAnchor.pTime / 0.5f);
    // The start is recomputed from the skier's current pose, so the bar leaves from moving hands.
    // The easing gives a weight of about 0.16 at a quarter of the time; after 0.5 s the weight is
    // 1 and the bar sits on pPull.
    const eng::Vec3 hands = eng::Vec3(pReal.pTransform->localToWorld() * eng::Vec4(pAnchor.pPosition, 1.0f));
    pRopeAnchor->setPosition(glm::mix(hands, *pAnchor.pPull, u * u * (3 - 2 * u)));
}

void clPlayer::mHaptic(int aIntensity) const {
    clProfileManager* profile = clGameRefs::pProfileManager.get();
    if (!profile || !profile->mGetVibration()) return;
    clIOSTools::Impact(static_cast<clIOSTools::ImpactFeedback>(aIntensity));
}

eng::GameObject* clPlayer::mFireParticle(const std::string& aParticle, const eng::Vec3& aPosition,
                                         bool aLocal) {
    return aLocal ? clSceneTools::mFireParticleUnder(aParticle, pContainer.get(), aPosition, true)
                  : clSceneTools::mFireParticle(aParticle, aPosition);
}

void clPlayer::mOnContact(eng::Component& aCollider) {
    // The Move test also makes the goal a one-time event, because mGoalReached leaves that state
    // at once. Hazards are dropped below since the rays in mCheckFront deal with them.
    if (!clMonoBase::pWarmUpDone || pPrgCtrl != enPrgCtrl::Move) return;
    eng::GameObject& other = aCollider.gameObject();
    if (other.compareTag(clGameDefs::cTAG_HAZARD) || !other.compareTag(clGameDefs::cTAG_ITEM)) return;
    clItem* item = other.getComponentInParent<clItem>();
    if (!item) return;
    auto* collider = dynamic_cast<eng::Collider*>(&aCollider);
    // A pick-up needs the collider itself, because mSwimmerPickUp switches it off.
    if (item->pID == 1 && collider)
        mSwimmerPickUp(*collider);
    else if (item->pID == 0)
        mGoalReached();
}

void clRaceTypes::mPlayer() {
    eng::Trace::add("player", [](eng::JsonWriter& w) {
        clPlayer* p = eng::scene().findComponent<clPlayer>();
        if (!p || !p->pReal.pTransform) return false;
        w.beginObject()
            .field("heading", p->pAngles.pReal.y)
            .field("pPrgCtrl", clPlayer::mName(p->pPrgCtrl))
            .field("position", p->pReal.pTransform->position())
            .field("speed", p->pSpeed.pValue)
            .key("swimmers")
            .beginArray();
        for (const clPlayer::stSwimmer& s : p->pSwimmers)
            w.value(clPlayer::mName(s.pCtrl));
        w.endArray().endObject();
        return true;
    });
}
