/*
 * Tests world XY points against flat colliders. The box takes the point into its local plane, so
 * rotation and skew are handled there, while the circle takes its centre and radius out to the
 * world and stays round under uneven scale.
 */
#include "engine/physics/collider_2d.h"

#include <cmath>

#include "engine/physics/physics_world.h"

namespace eng {

std::uint64_t nextColliderSerial();

Collider2D::Collider2D() : serial_(nextColliderSerial()) {}

void Collider2D::awake() {
    physics().add(*this);
}

float Collider2D::depth() const {
    return transform().position().z;
}

bool Collider2D::toLocal(const Vec2& world, Vec2& local) const {
    Mat4 m = transform().localToWorld();
    // The local x and y axes as they appear on the world XY plane.
    float a = m[0].x, b = m[1].x, c = m[0].y, d = m[1].y;
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return false;
    Vec2 p = world - Vec2(m[3].x, m[3].y);
    // Applies the inverse of the 2x2 matrix (a b; c d): with a = 2, d = 4 and b = c = 0, p = (6,
    // 4) gives (3, 1).
    local = Vec2((d * p.x - b * p.y) / det, (-c * p.x + a * p.y) / det);
    return true;
}

bool BoxCollider2D::overlapPoint(const Vec2& point) const {
    Vec2 local;
    if (!toLocal(point, local)) return false;
    Vec2 d = glm::abs(local - offset_), h = glm::abs(size_) * 0.5f;
    return d.x <= h.x && d.y <= h.y;
}

bool CircleCollider2D::overlapPoint(const Vec2& point) const {
    const Transform& t = transform();
    Vec3 c = t.transformPoint(Vec3(offset_, 0));
    Vec3 s = glm::abs(t.lossyScale());
    float r = std::fabs(radius_) * std::max(s.x, s.y);
    Vec2 d = point - Vec2(c.x, c.y);
    return glm::dot(d, d) <= r * r;
}

} // namespace eng
