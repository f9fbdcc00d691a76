#pragma once
// Exact tests on placed collider shapes (boxes and spheres); used by the colliders and the world.
#include "engine/physics/collider.h"

namespace eng::geometry {

Bounds bounds(const ColliderShape& s);
Vec3 closestPoint(const ColliderShape& s, const Vec3& p);
bool contains(const ColliderShape& s, const Vec3& p);
// `dir` must be normalised. Answers the entry distance and the outward normal there; a ray that
// starts inside the shape finds nothing.
bool raycast(const ColliderShape& s, const Vec3& origin, const Vec3& dir, float maxDistance, float& distance,
             Vec3& normal);
bool overlaps(const ColliderShape& a, const ColliderShape& b);
// Direction and distance that move `a` out of `b`.
bool penetration(const ColliderShape& a, const ColliderShape& b, Vec3& direction, float& distance);

} // namespace eng::geometry
