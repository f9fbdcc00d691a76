/*
 * Converts colours to and from packed 32-bit values, and tests boxes against the six planes of a
 * clip matrix.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace eng {

std::uint32_t packColor(const Color& c) {
    // Clamped, then rounded: 0.5 gives 127.5, so 128. Red takes the lowest byte.
    auto b = [](float v) { return static_cast<std::uint32_t>(std::lround(clamp01(v) * 255.0f)); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

Color unpackColor(std::uint32_t v) {
    auto f = [](std::uint32_t x) { return static_cast<float>(x & 0xffu) / 255.0f; };
    return {f(v), f(v >> 8), f(v >> 16), f(v >> 24)};
}

Frustum Frustum::fromMatrix(const Mat4& m) {
    // Rows of the clip matrix; clip space is -w..w on every axis.
    auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    Frustum f;
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // Inside, -w <= x, so r3 + r0 gives no negative distance: the normals point inwards.
    f.planes[0] = r3 + r0;
    f.planes[1] = r3 - r0;
    f.planes[2] = r3 + r1;
    f.planes[3] = r3 - r1;
    f.planes[4] = r3 + r2;
    f.planes[5] = r3 - r2;
    for (auto& p : f.planes) {
        float len = glm::length(Vec3(p));
        if (len > 0) p /= len;
    }
    return f;
}

bool Frustum::intersects(const Bounds& b) const {
    for (const auto& p : planes) {
        Vec3 n(p);
        // The box's reach along n. Only a box wholly outside one plane fails, so one near a corner
        // may pass unseen.
        float r = b.extents.x * std::fabs(n.x) + b.extents.y * std::fabs(n.y) + b.extents.z * std::fabs(n.z);
        if (glm::dot(n, b.center) + p.w + r < 0) return false;
    }
    return true;
}

} // namespace eng
