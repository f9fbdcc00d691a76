#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/layers.h"

namespace eng {

// The world's colliders and the queries on them. One per context (eng::physics()); colliders
// join it when they wake. Queries see the transforms as they are at the moment of the call.
class PhysicsWorld {
public:
    // The nearest collider of `layerMask` along the ray within `maxDistance`. A zero direction
    // finds nothing; the direction need not be normalised.
    bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                 std::int32_t layerMask = LayerMask::kDefaultRaycastLayers,
                 QueryTriggers triggers = QueryTriggers::Collide) const;
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                 std::int32_t layerMask = LayerMask::kDefaultRaycastLayers,
                 QueryTriggers triggers = QueryTriggers::Collide) const;
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction,
                                       float maxDistance = kInfinity,
                                       std::int32_t layerMask = LayerMask::kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide) const;
    // Colliders of `layerMask` touching or inside the sphere, in creation order.
    std::vector<Collider*> overlapSphere(const Vec3& center, float radius,
                                         std::int32_t layerMask = LayerMask::kEverything,
                                         QueryTriggers triggers = QueryTriggers::Collide) const;
    // How far and in which direction `a` must move to stop overlapping `b` (false when they do
    // not overlap). Exact for spheres; for boxes along the axis of least overlap.
    static bool computePenetration(const Collider& a, const Collider& b, Vec3& direction, float& distance);

    // The top-most 2D collider of `layerMask` at a world point: the one nearest a camera looking
    // along +z (smallest world z), the later created on a tie; none when nothing is there.
    Collider2D* overlapPoint(const Vec2& point,
                             std::int32_t layerMask = LayerMask::kDefaultRaycastLayers) const;
    // Every 2D collider at the point, top-most first.
    std::vector<Collider2D*> overlapPointAll(const Vec2& point,
                                             std::int32_t layerMask = LayerMask::kDefaultRaycastLayers) const;

    // Trigger contacts: each pair of colliders (at least one a trigger, on different objects)
    // that began to overlap since the last step tells every component of both objects, once.
    // A pair that stops overlapping (or whose collider is switched off) can enter again later.
    void step();

    void add(Collider& c);
    void add(Collider2D& c);
    // The colliders that take part now, in creation order.
    std::vector<Collider*> colliders() const;
    std::vector<Collider2D*> colliders2D() const;

private:
    static constexpr std::uint64_t kStale = ~std::uint64_t{0};
    void refresh() const;
    mutable std::vector<std::weak_ptr<Component>> colliders_;
    mutable std::vector<std::weak_ptr<Component>> colliders2D_;
    // The living colliders of the lists above, taken at the scene's structure version presentAt_.
    mutable std::vector<Component*> present_, present2D_;
    mutable std::uint64_t presentAt_ = kStale;
    // The pairs touching at the last step, sorted; and the step's own room, kept between steps.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> touching_, previous_;
    struct Entry {
        Collider* collider;
        ColliderShape shape;
        Bounds bounds;
        float lo, hi; // the box's range along the sweep axis
    };
    std::vector<Entry> entries_;
    std::vector<std::pair<Collider*, Collider*>> now_;
};

PhysicsWorld& physics();

} // namespace eng
