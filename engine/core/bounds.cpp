/*
 * Tests and grows axis-aligned boxes kept as a centre and half-sizes. Touching faces count as
 * inside or intersecting, and growing goes through the corners and back.
 */
#include "engine/core/bounds.h"

#include <cmath>

namespace eng {

bool Bounds::contains(const Vec3& p) const {
    Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

bool Bounds::intersects(const Bounds& o) const {
    Vec3 d = glm::abs(o.center - center);
    Vec3 e = extents + o.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

void encapsulate(Bounds& b, const Vec3& p) {
    b = boundsFromMinMax(glm::min(b.min(), p), glm::max(b.max(), p));
}

void encapsulate(Bounds& b, const Bounds& o) {
    b = boundsFromMinMax(glm::min(b.min(), o.min()), glm::max(b.max(), o.max()));
}

// Absolute matrix entries keep the half-sizes from cancelling out: a square with half-sizes of 1
// turned by 45 degrees gets about 1.41.
Bounds transformBounds(const Bounds& b, const Mat4& m) {
    Bounds out;
    out.center = Vec3(m * Vec4(b.center, 1.0f));
    for (int i = 0; i < 3; ++i) {
        float e = 0;
        for (int j = 0; j < 3; ++j)
            e += std::fabs(m[j][i]) * b.extents[j];
        out.extents[i] = e;
    }
    return out;
}

} // namespace eng
