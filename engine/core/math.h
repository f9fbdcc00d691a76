#pragma once
// Math is GLM; these are only the game's conventions on top of it.
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    bool operator==(const Color&) const = default;
    Vec4 vec() const { return {r, g, b, a}; }
};

constexpr float kDeg2Rad = 0.017453292f;
constexpr float kRad2Deg = 57.29578f;

// Rotation from Euler angles in degrees, applied about z, then x, then y.
Quat euler(const Vec3& degrees);
inline Quat euler(float x, float y, float z) {
    return euler(Vec3(x, y, z));
}
// Euler angles in degrees (each in [0, 360)) of a rotation, the inverse of euler().
Vec3 eulerAngles(const Quat& q);
// Rotation whose forward (+z) looks along `forward` with `up` as near up as possible.
Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
// Shortest rotation from one direction to another.
Quat fromToRotation(const Vec3& from, const Vec3& to);
Quat angleAxis(float degrees, const Vec3& axis);
// Angle in degrees between two rotations.
float angleBetween(const Quat& a, const Quat& b);
Quat slerp(const Quat& a, const Quat& b, float t);
Quat slerpUnclamped(const Quat& a, const Quat& b, float t);

inline float clamp01(float t) {
    return t < 0 ? 0 : (t > 1 ? 1 : t);
}
inline float clampf(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
// a + (b - a)(3t^2 - 2t^3) with t clamped to [0, 1].
inline float smoothStep(float a, float b, float t) {
    t = clamp01(t);
    return a + (b - a) * (t * t * (3.0f - 2.0f * t));
}
inline float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
inline float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec3 lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * clamp01(t);
}
inline Color lerp(const Color& a, const Color& b, float t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float moveTowardsAngle(float current, float target, float maxDelta);
// Shortest signed difference from a to b in degrees, in (-180, 180].
float deltaAngle(float a, float b);
// Two positions are the same when their squared distance is below 1e-10.
inline bool samePosition(const Vec3& a, const Vec3& b) {
    Vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}
inline float sqrMagnitude(const Vec3& v) {
    return glm::dot(v, v);
}
inline float distance(const Vec3& a, const Vec3& b) {
    return glm::length(a - b);
}

} // namespace eng
