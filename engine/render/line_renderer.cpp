/*
 * Keeps a line's points within their index range and computes the world-space box around them.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

namespace eng {

void LineRenderer::setPositionCount(int n) {
    points_.resize(static_cast<std::size_t>(std::max(0, n)), Vec3(0));
}

void LineRenderer::setPosition(int i, const Vec3& p) {
    if (i >= 0 && i < positionCount()) points_[static_cast<std::size_t>(i)] = p;
}

Vec3 LineRenderer::getPosition(int i) const {
    return i >= 0 && i < positionCount() ? points_[static_cast<std::size_t>(i)] : Vec3(0);
}

Vec3 LineRenderer::worldPoint(int i) const {
    Vec3 p = getPosition(i);
    return useWorldSpace ? p : transform().transformPoint(p);
}

Bounds LineRenderer::bounds() const {
    // Without points the box shrinks to the object's own position.
    if (points_.empty()) return Bounds{transform().position(), Vec3(0)};
    Bounds b{worldPoint(0), Vec3(0)};
    for (int i = 1; i < positionCount(); ++i)
        encapsulate(b, worldPoint(i));
    // The points are only the middle of the strip, so the box grows by the wider end to take in
    // its edges.
    expand(b, std::max(startWidth, endWidth));
    return b;
}

} // namespace eng
