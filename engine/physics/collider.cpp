/*
 * Keeps a collider's world shape cached and answers queries on that one collider by handing the
 * shape to the geometry functions. shape() asks the subclass to place it again after the transform
 * changes or after reshaped() zeroes the stamps, and bounds() recomputes when its stamp differs
 * from the shape's.
 */
#include "engine/physics/collider.h"

#include <cmath>

#include "engine/physics/geometry.h"
#include "engine/physics/physics_world.h"

namespace eng {

// The 2D colliders draw from this counter too, so a serial is unique across both kinds. The first
// one given out is 1.
std::uint64_t nextColliderSerial() {
    static std::uint64_t next = 0;
    return ++next;
}

Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}
GameObject* RaycastHit::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

Collider::Collider() : serial_(nextColliderSerial()) {}

void Collider::awake() {
    physics().add(*this);
}

const ColliderShape& Collider::shape() const {
    const Transform& t = transform();
    if (shapeAt_ == 0 || t.changedSince(shapeAt_)) {
        shape_ = placeShape();
        shapeAt_ = Transform::stamp();
    }
    return shape_;
}

Bounds Collider::bounds() const {
    // Must come before the stamps are compared, because shape() may move shapeAt_ forward.
    const ColliderShape& s = shape();
    if (boundsAt_ != shapeAt_) {
        bounds_ = geometry::bounds(s);
        boundsAt_ = shapeAt_;
    }
    return bounds_;
}

Vec3 Collider::closestPoint(const Vec3& p) const {
    return geometry::closestPoint(shape(), p);
}

bool Collider::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit) const {
    float len = glm::length(direction);
    // The negated comparisons also refuse NaN, which a plain len <= 0 would let through.
    if (!(len > 0) || !(maxDistance >= 0)) return false;
    Vec3 dir = direction / len;
    float t;
    Vec3 n;
    if (!geometry::raycast(shape(), origin, dir, maxDistance, t, n)) return false;
    // The hit is written only on success, so a miss leaves the caller's previous contents alone.
    hit.collider = const_cast<Collider*>(this);
    hit.distance = t;
    hit.point = origin + dir * t;
    hit.normal = n;
    return true;
}

bool Collider::overlapsSphere(const Vec3& center, float radius) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return geometry::overlaps(shape(), s);
}

bool Collider::overlaps(const Collider& other) const {
    return geometry::overlaps(shape(), other.shape());
}

ColliderShape BoxCollider::placeShape() const {
    const Transform& t = transform();
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = t.transformPoint(center_);
    s.rotation = t.rotation();
    // abs keeps the extents positive under mirroring: size 2 at scale -3 gives 3.
    s.halfExtents = glm::abs(size_ * t.lossyScale()) * 0.5f;
    return s;
}

ColliderShape SphereCollider::placeShape() const {
    const Transform& t = transform();
    Vec3 sc = glm::abs(t.lossyScale());
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = t.transformPoint(center_);
    s.rotation = t.rotation();
    s.radius = std::fabs(radius_) * std::max(sc.x, std::max(sc.y, sc.z));
    return s;
}

} // namespace eng
