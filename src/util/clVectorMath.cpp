/*
 * Computes angles, rotations and blends of points from the arguments alone. Angles are worked out
 * in radians by the engine's portable math and turned into degrees before they are returned or
 * passed on.
 */
#include "util/clVectorMath.h"

#include <cmath>

#include "engine/core/portable_math.h"

// Strict, so a tolerance of 0 rejects even equal values.
bool clVectorMath::mIsApproximately(float aValueA, float aValueB, float aTolerance) {
    return std::fabs(aValueA - aValueB) < aTolerance;
}

// The lengths of aV1 and aV2 cancel out, but aN should be a unit vector perpendicular to both.
// From +z to +x about +y gives 90.
float clVectorMath::mAngleSigned(const eng::Vec3& aV1, const eng::Vec3& aV2, const eng::Vec3& aN) {
    return eng::pmath::atan2(glm::dot(aN, glm::cross(aV1, aV2)), glm::dot(aV1, aV2)) * cRAD_TO_DEG;
}

float clVectorMath::mGetSignedAngleOn2DPlane(const eng::Quat& aRotationA, const eng::Quat& aRotationB) {
    // Each rotation is reduced to the heading of its forward axis: 0 along +z, 90 along +x.
    const eng::Vec3 a = aRotationA * eng::Vec3(0, 0, 1);
    const eng::Vec3 b = aRotationB * eng::Vec3(0, 0, 1);
    return eng::deltaAngle(eng::pmath::atan2(a.x, a.z) * cRAD_TO_DEG,
                           eng::pmath::atan2(b.x, b.z) * cRAD_TO_DEG);
}

float clVectorMath::mGetAngleFromVector3(const eng::Vec3& aForward) {
    const float len = glm::length(aForward);
    if (len <= 0.0f) return 0.0f;
    // The clamp keeps a rounding error from pushing the value outside the range of acos.
    const float angle = eng::pmath::acos(eng::clampf(aForward.z / len, -1.0f, 1.0f)) * cRAD_TO_DEG;
    // acos cannot tell left from right, so the sign of x decides: (-1, 0, 0) gives 360 - 90 = 270.
    return aForward.x < 0.0f ? 360.0f - angle : angle;
}

eng::Vec3 clVectorMath::mLerp3Values(const eng::Vec3& aA, const eng::Vec3& aB, const eng::Vec3& aC,
                                     float aProgress) {
    // Each half of the progress covers one leg: 0.25 is midway from aA to aB, 0.5 is aB, 0.75 is
    // midway from aB to aC.
    if (aProgress < 0.5f) return eng::lerp(aA, aB, aProgress * 2.0f);
    return eng::lerp(aB, aC, (aProgress - 0.5f) * 2.0f);
}

eng::Vec3 clVectorMath::mRotatePointAroundPivot(const eng::Vec3& aPoint, const eng::Vec3& aPivot,
                                                const eng::Vec3& aAngles) {
    return eng::euler(aAngles) * (aPoint - aPivot) + aPivot;
}

eng::Quat clVectorMath::mLookAt2D(const eng::Vec2& aForward) {
    return eng::angleAxis(eng::pmath::atan2(aForward.y, aForward.x) * cRAD_TO_DEG, eng::Vec3(0, 0, 1));
}
