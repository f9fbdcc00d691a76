#pragma once
// Bobbing on the waves, shared by the skier and the tow boat: a pitch-and-heave on one axis and
// a roll on the other, written into the bobbing child's local pose.
#include <cmath>

#include "engine/core/context.h"
#include "engine/core/object.h"
#include "engine/core/portable_math.h"

// How fast the skier or the boat goes: the time since it set off (or began to stop) and the speed
// that time gives.
struct stRideSpeed {
    float pTime = 0;
    float pValue = 0;
};

struct stBobbingParam {
    float pBob = 0;
    float pFrequency = 0;
    float pMagnitude = 0;
    float pTime = 0;
};

struct stBobbingAxes {
    stBobbingParam pAxis_X;
    stBobbingParam pAxis_Z;

    // Heave of 4 x magnitude and a pitch of the same phase; the magnitude grows with speed.
    void mPitchAndHeave(eng::Transform& aBobbing, float aFrequency) {
        pAxis_X.pTime += eng::time().deltaTime;
        const float a = eng::pmath::sin(pAxis_X.pTime * aFrequency * 8 * 3.14159265f);
        const eng::Vec3 lp = aBobbing.localPosition();
        aBobbing.setLocalPosition({lp.x, pAxis_X.pMagnitude * a * 4, lp.z});
        eng::Quat q = aBobbing.localRotation();
        q.x = pAxis_X.pMagnitude * a;
        aBobbing.setLocalRotation(q);
    }
    // A steady roll: the quaternion's z component is written directly, unnormalised.
    void mRoll(eng::Transform& aBobbing, float aFrequency, float aMagnitude) {
        pAxis_Z.pTime += eng::time().deltaTime;
        const float a = eng::pmath::sin(pAxis_Z.pTime * aFrequency * 4 * 3.14159265f);
        eng::Quat q = aBobbing.localRotation();
        q.z = a * aMagnitude;
        aBobbing.setLocalRotation(q);
    }
};
