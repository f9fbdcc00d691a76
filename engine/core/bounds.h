#pragma once
#include "engine/core/math.h"

namespace eng {

// An axis-aligned box in world space.
struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0}; // half the size
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool contains(const Vec3& p) const;
    bool intersects(const Bounds& o) const;
};

// A half-line from an origin along a unit direction.
struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};
    Vec3 at(float distance) const { return origin + direction * distance; }
};

inline Bounds boundsOf(const Vec3& center, const Vec3& size) {
    return Bounds{center, size * 0.5f};
}
inline Bounds boundsFromMinMax(const Vec3& mn, const Vec3& mx) {
    return Bounds{(mn + mx) * 0.5f, (mx - mn) * 0.5f};
}
void encapsulate(Bounds& b, const Vec3& p);
void encapsulate(Bounds& b, const Bounds& other);
inline void expand(Bounds& b, float amount) {
    b.extents += Vec3(amount * 0.5f);
}
// The box around `b` moved by a matrix.
Bounds transformBounds(const Bounds& b, const Mat4& m);

} // namespace eng
