/*
 * Places the camera for the menu, the race and the goal, and adds a shake on top. start sets the
 * menu pose, then lateUpdate runs the step for the current state and the shake after it, so the
 * jitter is added to the finished position. The race and goal moves share pSpeedTime, which makes
 * their easing stronger the longer they last. The camera is published through clGameRefs in awake,
 * which also sets the pTransform that the other methods rely on.
 */
#include "race/clMainCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/context.h"
#include "engine/core/portable_math.h"
#include "engine/core/trace.h"
#include "engine/render/camera.h"
#include "race/clRaceTypes.h"
#include "shared/clGameData.h"
#include "shared/clGameRefs.h"

namespace {

eng::Vec3 mSmoothTowards(const eng::Vec3& aFrom, const eng::Vec3& aTo, float aT) {
    return {eng::smoothStep(aFrom.x, aTo.x, aT), eng::smoothStep(aFrom.y, aTo.y, aT),
            eng::smoothStep(aFrom.z, aTo.z, aT)};
}

// Normalised linear interpolation of two rotations, t clamped to [0, 1].
eng::Quat mNlerp(eng::Quat aFrom, const eng::Quat& aTo, float aT) {
    aT = eng::clamp01(aT);
    // A quaternion and its negative are the same rotation; flipping one makes the blend take the
    // shorter way round.
    if (glm::dot(aFrom, aTo) < 0) aFrom = -aFrom;
    return glm::normalize(aFrom * (1.0f - aT) + aTo * aT);
}

} // namespace

const char* clMainCamera::mName(enPrgCtrl aValue) {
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

void clMainCamera::awake() {
    pTransform = &transform();
    pCamera = eng::Ref<eng::Camera>(gameObject().getComponent<eng::Camera>());
    auto holder = std::make_shared<clGenericHolder<clMainCamera>>();
    holder->mAssign(gameObject());
    clGameRefs::pMainCamera = holder;
}

void clMainCamera::start() {
    mResetToMenu();
    pEnabled = true;
}

void clMainCamera::mResetToMenu() {
    pTransform->setPosition(cDEFAULT_MAIN_MENU_POSITION);
    pTransform->setRotation(eng::euler(cDEFAULT_MAIN_MENU_ROTATION));
    pSpeedTime = 0;
    pPrgCtrl = enPrgCtrl::Idle;
}

void clMainCamera::mAssignObjects(eng::GameObject* aLookAt, eng::GameObject* aPosition) {
    pPlayerLookAt = eng::Ref<eng::GameObject>(aLookAt);
    pPlayerPosition = eng::Ref<eng::GameObject>(aPosition);
    if (aPosition) pPlayerPosY = aPosition->transform().position().y;
}

void clMainCamera::lateUpdate() {
    if (!pEnabled) return;
    if (pPrgCtrl == enPrgCtrl::Goal)
        mMoveGoal();
    else if (pPrgCtrl == enPrgCtrl::Move)
        mMoveRace();
    mShakeStep();
}

// Eases from the present position, not from a fixed start, with a share that grows by 0.25 per
// second: after 2 s half the remaining gap closes each frame, after 4 s all of it. The pitch
// reaches 11.5 degrees after one second. Across, the camera aims for x = 0 and does not follow the
// skier.
void clMainCamera::mMoveRace() {
    const float z = clGameData::pPlayer.pPosition.z;
    pSpeedTime += eng::time().deltaTime;
    const float a = pSpeedTime * 0.5f * 0.5f;
    pTransform->setPosition(mSmoothTowards(pTransform->position(), {0, 4, z - 9}, a));
    pTransform->setRotation(eng::euler(eng::smoothStep(0, 11.5f, pSpeedTime), 0, 0));
}

void clMainCamera::mMoveGoal() {
    eng::GameObject* goal = pGoalPosition.get();
    if (!goal) return;
    const eng::Vec3 g = goal->transform().position();
    pSpeedTime += eng::time().deltaTime;
    const float a = pSpeedTime * 0.25f;
    pTransform->setPosition(mSmoothTowards(pTransform->position(), {0, g.y + 5, g.z - 9}, a));
    const eng::Vec3 look = g - pTransform->position();
    // At the goal point itself there is no direction to look in, so the rotation is left as it is.
    if (eng::sqrMagnitude(look) > 1e-10f)
        pTransform->setRotation(
            mNlerp(pTransform->rotation(), eng::lookRotation(look), eng::time().deltaTime));
    mKeepSkierInView();
}

// The swimmer's arc lifts the camera high above the skier faster than the slow turn tips it
// down, and the turn towards the island swings it aside: the skier would leave the picture.
// The camera tips down and turns (about the vertical, keeping the horizon level) just enough.
void clMainCamera::mKeepSkierInView() {
    const eng::Camera* camera = pCamera.get();
    if (!camera) return;
    const float halfHigh = glm::radians(0.5f * camera->fieldOfView);
    // The sideways half angle follows from the upright one: a 60 degree field at aspect 0.5 gives
    // atan(0.577 * 0.5), about 16 degrees.
    const float halfWide = eng::pmath::atan(eng::pmath::tan(halfHigh) * camera->aspect());
    const float margin = glm::radians(cGOAL_SKIER_MARGIN);
    const auto seen = [&](const eng::Quat& aTurn) {
        return glm::inverse(aTurn) * (clGameData::pPlayer.pPosition - pTransform->position());
    };
    eng::Quat turn = pTransform->rotation();
    eng::Vec3 skier = seen(turn);
    // Behind the camera the angles below would mean nothing.
    if (skier.z <= 0) return;
    // Turning first: tipping down afterwards only brings the skier nearer the middle across.
    const float aside = eng::pmath::atan2(std::abs(skier.x), skier.z) +
                        eng::pmath::atan2(cGOAL_SKIER_HALF_WIDTH, skier.z) - (halfWide - margin);
    // Multiplying on the left turns about the world's vertical; the tip below multiplies on the
    // right, about the camera's own side axis. Swapping them would tilt the horizon.
    if (aside > 0) skier = seen(turn = eng::euler(0, glm::degrees(std::copysign(aside, skier.x)), 0) * turn);
    const float steep = eng::pmath::asin(std::clamp(-(turn * eng::Vec3(0, 0, 1)).y, -1.0f, 1.0f));
    // With 25 degrees allowed below the middle and the skier at 32, the camera tips 7, or less if
    // cGOAL_STEEPEST is nearer. A negative result is ignored, so this never tips the camera up.
    const float below = std::min(eng::pmath::atan2(-skier.y, skier.z) - (halfHigh - margin),
                                 glm::radians(cGOAL_STEEPEST) - steep);
    if (below > 0) turn = turn * eng::euler(glm::degrees(below), 0, 0);
    pTransform->setRotation(turn);
}

// A call during a running shake is ignored, so the saved rotation is not taken from a jittered
// camera.
void clMainCamera::mSetShake(std::int32_t aType, float aIntensity, float aDecay, float aDelay) {
    if (pShake.pEnabled) return;
    pShake.pOriginalPos = pTransform->position();
    pShake.pOriginalRot = pTransform->rotation();
    pShake.pDecay = aDecay;
    pShake.pIntensity = aIntensity;
    pShake.pDelay = aDelay;
    pShake.pType = aType;
    pShake.pEnabled = true;
}

void clMainCamera::mShakeStep() {
    if (!pShake.pEnabled) return;
    pShake.pDelay -= eng::time().deltaTime;
    if (pShake.pDelay > 0) return;
    // The intensity drops by pDecay per frame, not per second: 0.5 with a decay of 0.125 shakes
    // for four frames, and the fifth restores the rotation. The decay must be above 0 for the
    // shake to end.
    if (pShake.pIntensity <= 0) {
        pTransform->setRotation(pShake.pOriginalRot);
        pShake.pEnabled = false;
        return;
    }
    eng::Random& rnd = eng::random();
    // A random point inside the unit sphere.
    eng::Vec3 jitter;
    // Points in the cube but outside the sphere are drawn again, so the number of draws varies.
    // The braces fix the order of the three draws from left to right.
    do {
        jitter = {rnd.range(-1.0f, 1.0f), rnd.range(-1.0f, 1.0f), rnd.range(-1.0f, 1.0f)};
    } while (eng::sqrMagnitude(jitter) > 1.0f);
    pTransform->setPosition(pTransform->position() + jitter * pShake.pIntensity);
    if (pShake.pType == 2) {
        const float i = pShake.pIntensity;
        const eng::Quat& o = pShake.pOriginalRot;
        // One draw a statement: a call's arguments go in the compiler's order, which GCC and
        // clang do not share. This is the order GCC has always taken.
        const float dz = rnd.range(-i, i), dy = rnd.range(-i, i), dx = rnd.range(-i, i);
        eng::Quat q(1.0f, o.x + 0.2f * dx, o.y + 0.2f * dy, o.z + 0.2f * dz);
        pTransform->setRotation(glm::normalize(q));
    }
    pShake.pIntensity -= pShake.pDecay;
}

void clRaceTypes::mMainCamera() {
    eng::Trace::add("camera", [](eng::JsonWriter& w) {
        if (!clGameRefs::pMainCamera) return false;
        clMainCamera* cam = clGameRefs::pMainCamera->pScript.get();
        if (!cam) return false;
        float pitch = cam->transform().eulerAngles().x;
        // Angles above 180 are written as negative, so 350 reads as -10.
        if (pitch > 180.0f) pitch -= 360.0f;
        w.beginObject()
            .field("pPrgCtrl", clMainCamera::mName(cam->pPrgCtrl))
            .field("pitch", pitch)
            .field("position", cam->transform().position())
            .endObject();
        return true;
    });
}
