#pragma once
#include <cstdint>
#include <limits>

#include "engine/core/bounds.h"
#include "engine/core/object.h"

namespace eng {

class Collider;

// What a ray found. The collider stays valid for the rest of the frame (destruction is deferred).
struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0;
    Transform* transform() const;
    GameObject* gameObject() const;
};

// Whether a query also finds trigger colliders.
enum class QueryTriggers { Collide, Ignore };

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A collider's shape placed in the world: a box (centre, rotation, half extents) or a sphere.
struct ColliderShape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    Vec3 center{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 halfExtents{0, 0, 0};
    float radius = 0;
};

// Base of the 3D colliders. A collider takes part in queries and contacts while it is enabled
// and its object is active; its shape follows the object's transform (position, rotation, scale).
// Rays that start inside a collider do not hit it.
class Collider : public Component {
public:
    Collider();

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool t) { isTrigger_ = t; }
    // Enabled, on an active object, not destroyed.
    bool participates() const { return !isDestroyed() && isActiveAndEnabled(); }
    // Order of creation; later colliders have larger serials.
    std::uint64_t serial() const { return serial_; }

    // Kept while neither the transform (nor one above it) nor the collider's own size changes:
    // queries ask for it many times a frame.
    const ColliderShape& shape() const;
    Bounds bounds() const;
    // The point of the collider nearest to `p` (p itself when it lies inside).
    Vec3 closestPoint(const Vec3& p) const;
    // This collider alone, whatever its layer; `direction` need not be normalised.
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit) const;
    bool overlapsSphere(const Vec3& center, float radius) const;
    bool overlaps(const Collider& other) const;

    void awake() override;

protected:
    virtual ColliderShape placeShape() const = 0;
    void reshaped() { shapeAt_ = boundsAt_ = 0; }

private:
    bool isTrigger_ = false;
    std::uint64_t serial_;
    mutable ColliderShape shape_;
    mutable Bounds bounds_;
    mutable std::uint64_t shapeAt_ = 0, boundsAt_ = 0;
};

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const Vec3& size, const Vec3& center = Vec3(0), bool isTrigger = false)
        : center_(center), size_(size) {
        setIsTrigger(isTrigger);
    }
    // In the object's local space.
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& c) {
        center_ = c;
        reshaped();
    }
    const Vec3& size() const { return size_; }
    void setSize(const Vec3& s) {
        size_ = s;
        reshaped();
    }

protected:
    ColliderShape placeShape() const override;

private:
    Vec3 center_{0, 0, 0};
    Vec3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, const Vec3& center = Vec3(0), bool isTrigger = false)
        : center_(center), radius_(radius) {
        setIsTrigger(isTrigger);
    }
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& c) {
        center_ = c;
        reshaped();
    }
    // Scaled by the largest axis of the object's world scale.
    float radius() const { return radius_; }
    void setRadius(float r) {
        radius_ = r;
        reshaped();
    }

protected:
    ColliderShape placeShape() const override;

private:
    Vec3 center_{0, 0, 0};
    float radius_ = 0.5f;
};

} // namespace eng
