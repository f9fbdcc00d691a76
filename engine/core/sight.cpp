/*
 * Tests a sphere against each recorded view volume until one may hold it.
 */
#include "engine/core/sight.h"

namespace eng {

bool Sight::mayShow(const Vec3& center, float radius) const {
    if (!known_) return true;
    // With radius 1 the reach is 5: a centre 5 units outside a plane still passes.
    const float reach = radius + kMargin;
    for (const auto& planes : volumes_) {
        bool inside = true;
        for (const Vec4& p : planes)
            if (p.x * center.x + p.y * center.y + p.z * center.z + p.w + reach < 0) {
                inside = false;
                break;
            }
        if (inside) return true;
    }
    return false;
}

} // namespace eng
