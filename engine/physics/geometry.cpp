/*
 * Answers bounds, nearest-point, containment, ray, overlap and push-out queries on placed boxes
 * and spheres. Point and ray queries on a box run in the box's own space, where its faces line up
 * with the axes, and directions are rotated back afterwards; two boxes are compared along
 * separating axes instead. Shapes that just touch count as overlapping. Ray directions must have
 * unit length, and penetration gives the direction that moves its first shape out of the second,
 * so argument order matters.
 */
#include "engine/physics/geometry.h"

#include <array>
#include <cmath>

namespace eng::geometry {
namespace {

using Kind = ColliderShape::Kind;

// The columns of the rotation matrix are the box's own axes seen in the world.
std::array<Vec3, 3> axes(const ColliderShape& s) {
    glm::mat3 m = glm::mat3_cast(s.rotation);
    return {m[0], m[1], m[2]};
}

Vec3 toLocal(const ColliderShape& s, const Vec3& p) {
    return glm::inverse(s.rotation) * (p - s.center);
}

// Separating-axis test of two boxes; on overlap also the axis (pointing from b to a) and depth
// of least overlap.
bool boxBox(const ColliderShape& a, const ColliderShape& b, Vec3* outAxis, float* outDepth) {
    auto aa = axes(a), ba = axes(b);
    Vec3 d = a.center - b.center;
    float best = kInfinity;
    Vec3 bestAxis(0, 1, 0);
    auto test = [&](Vec3 axis) {
        float len = glm::length(axis);
        if (len < 1e-6f) return true; // parallel edges: covered by the face axes
        axis /= len;
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += std::fabs(glm::dot(axis, aa[static_cast<std::size_t>(i)])) * a.halfExtents[i];
            rb += std::fabs(glm::dot(axis, ba[static_cast<std::size_t>(i)])) * b.halfExtents[i];
        }
        float sep = glm::dot(d, axis);
        // Each box reaches ra or rb from its centre along the axis: reaches 1 and 2 with centres
        // 2.5 apart overlap by 0.5, and a negative result is a gap.
        float overlap = ra + rb - std::fabs(sep);
        if (overlap < 0) return false;
        // Strictly less, so on equal depths the earlier axis stays, and face axes are tried before
        // edge pairs.
        if (overlap < best) {
            best = overlap;
            // d runs from b to a, so flipping on a negative sep makes the axis push a away from b.
            bestAxis = sep < 0 ? -axis : axis;
        }
        return true;
    };
    for (auto& ax : aa)
        if (!test(ax)) return false;
    for (auto& bx : ba)
        if (!test(bx)) return false;
    // Boxes can be apart with only an edge-against-edge axis between them, which the six face axes
    // would miss.
    for (auto& ax : aa)
        for (auto& bx : ba)
            if (!test(glm::cross(ax, bx))) return false;
    if (outAxis) *outAxis = bestAxis;
    if (outDepth) *outDepth = best;
    return true;
}

// Moves sphere `s` out of box `b`.
bool sphereBox(const ColliderShape& s, const ColliderShape& b, Vec3& direction, float& distance) {
    Vec3 local = toLocal(b, s.center);
    Vec3 clamped = glm::clamp(local, -b.halfExtents, b.halfExtents);
    Vec3 off = local - clamped;
    float d2 = glm::dot(off, off);
    if (d2 > 0) {
        float d = std::sqrt(d2);
        if (d > s.radius) return false;
        direction = b.rotation * (off / d);
        distance = s.radius - d;
        return true;
    }
    // Centre inside the box: out through the nearest face.
    int best = 0;
    float bestDepth = kInfinity;
    for (int i = 0; i < 3; ++i) {
        float depth = b.halfExtents[i] - std::fabs(local[i]);
        if (depth < bestDepth) {
            bestDepth = depth;
            best = i;
        }
    }
    Vec3 n(0);
    n[best] = local[best] < 0 ? -1.0f : 1.0f;
    direction = b.rotation * n;
    // The centre travels to the face and then a full radius beyond: half extent 2, centre at 1.5
    // and radius 1 give 0.5 + 1 = 1.5.
    distance = bestDepth + s.radius;
    return true;
}

} // namespace

Bounds bounds(const ColliderShape& s) {
    if (s.kind == Kind::Sphere) return {s.center, Vec3(s.radius)};
    auto ax = axes(s);
    Vec3 e(0);
    // Sums how far each turned axis reaches along the world axes: a cube of half extent 1 turned
    // 45 degrees about z reaches about 1.41 in x and y.
    for (int i = 0; i < 3; ++i)
        e += glm::abs(ax[static_cast<std::size_t>(i)]) * s.halfExtents[i];
    return {s.center, e};
}

Vec3 closestPoint(const ColliderShape& s, const Vec3& p) {
    if (s.kind == Kind::Sphere) {
        Vec3 d = p - s.center;
        float len = glm::length(d);
        // A point at the centre takes the first branch, so len is not zero in the division as long
        // as the radius is not negative.
        return len <= s.radius ? p : s.center + d * (s.radius / len);
    }
    Vec3 local = glm::clamp(toLocal(s, p), -s.halfExtents, s.halfExtents);
    return s.center + s.rotation * local;
}

bool contains(const ColliderShape& s, const Vec3& p) {
    if (s.kind == Kind::Sphere) return sqrMagnitude(p - s.center) <= s.radius * s.radius;
    Vec3 l = glm::abs(toLocal(s, p));
    return l.x <= s.halfExtents.x && l.y <= s.halfExtents.y && l.z <= s.halfExtents.z;
}

bool raycast(const ColliderShape& s, const Vec3& origin, const Vec3& dir, float maxDistance, float& distance,
             Vec3& normal) {
    if (s.kind == Kind::Sphere) {
        Vec3 m = origin - s.center;
        float c = glm::dot(m, m) - s.radius * s.radius;
        if (c < 0) return false; // starts inside
        float b = glm::dot(m, dir);
        if (b > 0) return false; // starts outside, pointing away
        // Solves t * t + 2 * b * t + c = 0: a ray aimed at the centre from 5 away, with radius 2,
        // has b = -5, c = 21, disc = 4 and t = 3.
        float disc = b * b - c;
        if (disc < 0) return false;
        float t = -b - std::sqrt(disc);
        if (t < 0) t = 0;
        if (t > maxDistance) return false;
        distance = t;
        Vec3 p = origin + dir * t;
        Vec3 n = p - s.center;
        normal = glm::length(n) > 0 ? glm::normalize(n) : -dir;
        return true;
    }
    Quat inv = glm::inverse(s.rotation);
    Vec3 o = inv * (origin - s.center);
    Vec3 d = inv * dir;
    const Vec3& h = s.halfExtents;
    if (std::fabs(o.x) < h.x && std::fabs(o.y) < h.y && std::fabs(o.z) < h.z) return false; // starts inside
    float tNear = -kInfinity, tFar = kInfinity;
    int nearAxis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them: it misses if it starts outside
        // them, otherwise they set no limit.
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > h[i]) return false;
            continue;
        }
        float t1 = (-h[i] - o[i]) / d[i];
        float t2 = (h[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        // The ray is inside the box from its latest entry to its earliest exit: spans 2 to 4 and 3
        // to 5 leave 3 to 4. The axis entered last supplies the normal.
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = i;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return false;
    }
    if (nearAxis < 0 || tFar < 0 || tNear < 0 || tNear > maxDistance) return false;
    distance = tNear;
    Vec3 n(0);
    n[nearAxis] = d[nearAxis] > 0 ? -1.0f : 1.0f;
    normal = s.rotation * n;
    return true;
}

bool overlaps(const ColliderShape& a, const ColliderShape& b) {
    if (a.kind == Kind::Sphere && b.kind == Kind::Sphere) {
        float r = a.radius + b.radius;
        return sqrMagnitude(a.center - b.center) <= r * r;
    }
    // The box's point nearest the sphere's centre decides; a centre inside the box is its own
    // nearest point, at distance 0.
    if (a.kind == Kind::Sphere)
        return sqrMagnitude(closestPoint(b, a.center) - a.center) <= a.radius * a.radius;
    if (b.kind == Kind::Sphere)
        return sqrMagnitude(closestPoint(a, b.center) - b.center) <= b.radius * b.radius;
    return boxBox(a, b, nullptr, nullptr);
}

bool penetration(const ColliderShape& a, const ColliderShape& b, Vec3& direction, float& distance) {
    if (a.kind == Kind::Sphere && b.kind == Kind::Sphere) {
        Vec3 d = a.center - b.center;
        float len = glm::length(d);
        float depth = a.radius + b.radius - len;
        if (depth < 0) return false;
        // Spheres with the same centre have no direction between them, so up is used.
        direction = len > 0 ? d / len : Vec3(0, 1, 0);
        distance = depth;
        return true;
    }
    if (a.kind == Kind::Sphere) return sphereBox(a, b, direction, distance);
    if (b.kind == Kind::Sphere) {
        if (!sphereBox(b, a, direction, distance)) return false;
        // sphereBox moved the sphere b out of a, and the caller wants a moved out of b.
        direction = -direction;
        return true;
    }
    return boxBox(a, b, &direction, &distance);
}

} // namespace eng::geometry
