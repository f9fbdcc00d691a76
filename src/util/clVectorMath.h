/*
 * Declares stateless helpers for comparing values, measuring angles and turning or blending
 * points, together with the factors that convert between radians and degrees.
 */
#pragma once
// Angles and points in the game's conventions (degrees, y up, the course along +z).
#include "engine/core/math.h"

class clVectorMath {
public:
    // 180 divided by pi, applied to what atan2 and acos return.
    static constexpr float cRAD_TO_DEG = 57.29578f;
    // pi divided by 180, the inverse of the factor above.
    static constexpr float cDEG_TO_RAD = 0.017453292f;

    static bool mIsApproximately(float aValueA, float aValueB, float aTolerance);
    static float mAngleSigned(const eng::Vec3& aV1, const eng::Vec3& aV2, const eng::Vec3& aN);
    static float mGetSignedAngleOn2DPlane(const eng::Quat& aRotationA, const eng::Quat& aRotationB);
    static float mGetAngleFromVector3(const eng::Vec3& aForward);
    static eng::Vec3 mLerp3Values(const eng::Vec3& aA, const eng::Vec3& aB, const eng::Vec3& aC,
                                  float aProgress);
    static eng::Vec3 mRotatePointAroundPivot(const eng::Vec3& aPoint, const eng::Vec3& aPivot,
                                             const eng::Vec3& aAngles);
    static eng::Quat mLookAt2D(const eng::Vec2& aForward);
};
