/*
 * Records where a moving object has been as timed points, oldest first. Each lateUpdate drops
 * expired points, then lays a new one if the trail is emitting and the object has moved far
 * enough; bounds() covers what is left plus the object itself.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/context.h"

namespace eng {

Vec3 TrailRenderer::getPosition(int i) const {
    return i >= 0 && i < positionCount() ? points_[static_cast<std::size_t>(i)].position : Vec3(0);
}

std::size_t TrailRenderer::getPositions(Vec3* out, std::size_t max) const {
    std::size_t n = std::min(max, points_.size());
    for (std::size_t i = 0; i < n; ++i)
        out[i] = points_[i].position;
    return n;
}

void TrailRenderer::addPosition(const Vec3& p) {
    // laid_ is not reset when points are cleared, so serials keep counting across a restart.
    points_.push_back({p, eng::time().time, laid_++});
}

void TrailRenderer::expire(double now) {
    std::size_t n = 0;
    // Stops at the first live point, which relies on the points being in time order.
    while (n < points_.size() && now - points_[n].time >= static_cast<double>(time))
        ++n;
    if (n) points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(n));
}

void TrailRenderer::onEnable() {
    points_.clear();
}

// After every object has moved this frame: lay a point once the object has travelled far enough,
// forget the ones older than the trail's time.
void TrailRenderer::lateUpdate() {
    double now = eng::time().time;
    expire(now);
    if (!emitting) return;
    Vec3 p = transform().position();
    if (points_.empty() || glm::distance(points_.back().position, p) >= minVertexDistance) addPosition(p);
}

Bounds TrailRenderer::bounds() const {
    if (points_.empty()) return Bounds{transform().position(), Vec3(0)};
    Bounds b{points_.front().position, Vec3(0)};
    for (const auto& pt : points_)
        encapsulate(b, pt.position);
    encapsulate(b, transform().position());
    // Pads by the wider end, as the ribbon reaches out to the sides of its points.
    expand(b, std::max(startWidth, endWidth));
    return b;
}

} // namespace eng
