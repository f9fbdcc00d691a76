/*
 * Rotation and angle helpers that take and return degrees, turning to radians only inside. Sines,
 * cosines and their inverses come from pmath, while GLM supplies the types and the rest of the
 * algebra. euler and eulerAngles must keep the same turning order, or angles would not survive the
 * round trip.
 */
#include "engine/core/math.h"

#include <cmath>

#include "engine/core/portable_math.h"

namespace eng {

// GLM's angleAxis and slerp, on the portable sine and cosine.
static Quat radianAxis(float radians, const Vec3& unitAxis) {
    float s, c;
    // A quaternion holds half the angle: 90 degrees about y gives w and y of about 0.707.
    pmath::sinCos(radians * 0.5f, s, c);
    return Quat(c, unitAxis * s);
}

Quat euler(const Vec3& d) {
    // z first, then x, then y: q = qy * qx * qz.
    Quat qx = radianAxis(d.x * kDeg2Rad, Vec3(1, 0, 0));
    Quat qy = radianAxis(d.y * kDeg2Rad, Vec3(0, 1, 0));
    Quat qz = radianAxis(d.z * kDeg2Rad, Vec3(0, 0, 1));
    return qy * qx * qz;
}

static float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative angle plus 360 rounds to 360 itself, which must read as 0.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

Vec3 eulerAngles(const Quat& qIn) {
    Quat q = glm::normalize(qIn);
    // Matrix of R = Ry * Rx * Rz; m[col][row].
    glm::mat3 m = glm::mat3_cast(q);
    float sx = -m[2][1]; // row 1, col 2
    // Rounding can push this just past 1, where asin has no answer.
    sx = clampf(sx, -1.0f, 1.0f);
    float x = pmath::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = pmath::atan2(m[2][0], m[2][2]);
        z = pmath::atan2(m[0][1], m[1][1]);
    } else {
        // Within about a degree of straight up or down, y and z turn about the same axis, so y
        // takes both: x 90, y 50, z 20 comes back as 90, 30, 0.
        y = pmath::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrap360(x * kRad2Deg), wrap360(y * kRad2Deg), wrap360(z * kRad2Deg)};
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    if (sqrMagnitude(forward) < 1e-12f) return Quat(1, 0, 0, 0);
    Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    if (sqrMagnitude(r) < 1e-12f) r = glm::cross(Vec3(0, 0, -1), f); // looking straight up or down
    // Still zero when forward lies along z as well, so x serves as the right axis.
    if (sqrMagnitude(r) < 1e-12f) r = Vec3(1, 0, 0);
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f); // columns: local x, y, z
    return glm::normalize(glm::quat_cast(m));
}

Quat fromToRotation(const Vec3& from, const Vec3& to) {
    return glm::rotation(glm::normalize(from), glm::normalize(to));
}

Quat angleAxis(float degrees, const Vec3& axis) {
    return radianAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

float angleBetween(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign is dropped; the dot is the cosine of half the
    // angle between.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    d = d > 1 ? 1 : d;
    return 2.0f * pmath::acos(d) * kRad2Deg;
}

Quat slerpUnclamped(const Quat& a, const Quat& b, float t) {
    Quat z = b;
    float cosTheta = glm::dot(a, b);
    if (cosTheta < 0) { // the short way round
        z = -b;
        cosTheta = -cosTheta;
    }
    if (cosTheta > 1 - glm::epsilon<float>()) // too close for the sine's division: a straight blend
        return Quat(glm::mix(a.w, z.w, t), glm::mix(a.x, z.x, t), glm::mix(a.y, z.y, t),
                    glm::mix(a.z, z.z, t));
    const float angle = pmath::acos(cosTheta);
    // A t outside 0 to 1 carries the turn on: for 90 degrees, t = 2 gives 180.
    return (pmath::sin((1 - t) * angle) * a + pmath::sin(t * angle) * z) / pmath::sin(angle);
}

Quat slerp(const Quat& a, const Quat& b, float t) {
    return slerpUnclamped(a, b, clamp01(t));
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    // The zero test keeps a negative maxDelta from dividing by zero.
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

// The short way round, above -180 and up to 180: from 350 to 10 is 20.
float deltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
    float d = deltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // Aims at current + d to cross the wrap, and the result is not wrapped: 350 towards 10 by 15
    // gives 365.
    return moveTowards(current, current + d, maxDelta);
}

} // namespace eng
