/*
 * Drives the boat along its spline and animates it. After start it idles at the beginning of the
 * path and only rolls; mEnabled switches it to Move. From then on each update accelerates first,
 * because mMove and the pitch bobbing use the speed and magnitude worked out there.
 */
#include "race/clBoat.h"

#include <cmath>

#include "engine/core/context.h"
#include "engine/core/portable_math.h"
#include "engine/path/spline.h"

void clBoat::awake() {
    pTransform = &transform();
}

void clBoat::start() {
    if (eng::SplineFollower* f = pFollower.get()) f->setPercent(0.0);
    pPrgCtrl = enPrgCtrl::Idle;
    pEnabled = true;
}

void clBoat::mEnabled(bool aEnabled) {
    (void)aEnabled;
    pPrgCtrl = enPrgCtrl::Move;
    pEnabled = true;
}

void clBoat::update() {
    if (!pEnabled) return;
    if (pPrgCtrl == enPrgCtrl::Move) {
        mAccelerate();
        mMove();
    }
    mBobbing_Axis_X();
    mBobbing_Axis_Z();
}

void clBoat::mAccelerate() {
    pSpeed.pTime += eng::time().deltaTime;
    // Speed ramps over two seconds, while bow and bobbing use 2u and finish in one: at 1 s, u is
    // 0.5 but 2u is already 1.
    const float u = pSpeed.pTime * 0.5f;
    pSpeed.pValue = eng::smoothStep(0, cSPEED_MAXIMUM, u);
    if (pVisual.pTransform) {
        eng::Vec3 e = pVisual.pTransform->localEulerAngles();
        pVisual.pTransform->setLocalEulerAngles({eng::smoothStep(0, -8, 2 * u), e.y, e.z});
    }
    pBobbing.pAxis_X.pMagnitude = eng::smoothStep(0, cBOBBING_MAGNITUDE_X, 2 * u);
}

void clBoat::mMove() {
    if (eng::SplineFollower* f = pFollower.get()) f->move(pSpeed.pValue * eng::time().deltaTime);
    if (pTrail && pVisual.pTransform) {
        const eng::Vec3 b = pVisual.pTransform->position();
        // The wake keeps its own height; a boat at z 50 puts it at z 44.
        pTrail->setPosition({b.x, pTrail->position().y, b.z - 6});
    }
}

void clBoat::mBobbing_Axis_X() {
    if (pPrgCtrl != enPrgCtrl::Move || !pVisual.pBobbing) return;
    pBobbing.mPitchAndHeave(*pVisual.pBobbing, cBOBBING_FREQUENCY_X);
}

void clBoat::mBobbing_Axis_Z() {
    if (!pVisual.pBobbing) return;
    pBobbing.mRoll(*pVisual.pBobbing, cBOBBING_FREQUENCY_Z, cBOBBING_MAGNITUDE_Z);
}

// Angle of the forward vector above the horizontal plane, positive when it points up.
float clBoat::mGetPitch(const eng::Quat& aRotation) {
    const eng::Vec3 f = aRotation * eng::Vec3(0, 0, 1);
    return eng::pmath::atan2(f.y, std::sqrt(f.x * f.x + f.z * f.z)) * eng::kRad2Deg;
}

// Zero along +z, 90 along +x.
float clBoat::mGetYaw(const eng::Quat& aRotation) {
    const eng::Vec3 f = aRotation * eng::Vec3(0, 0, 1);
    return eng::pmath::atan2(f.x, f.z) * eng::kRad2Deg;
}

// Measured on the left vector, so positive means the left side is raised.
float clBoat::mGetRoll(const eng::Quat& aRotation) {
    const eng::Vec3 l = aRotation * eng::Vec3(-1, 0, 0);
    return eng::pmath::atan2(l.y, std::sqrt(l.x * l.x + l.z * l.z)) * eng::kRad2Deg;
}
