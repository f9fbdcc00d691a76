#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/context.h"
#include "engine/physics/geometry.h"

namespace eng {
namespace {

template <class T> std::vector<T*> live(std::vector<std::weak_ptr<Component>>& list) {
    std::vector<T*> out;
    out.reserve(list.size());
    for (auto& w : list)
        if (auto p = w.lock(); p && !p->isDestroyed())
            if (auto* c = static_cast<T*>(p.get()); c->participates()) out.push_back(c);
    return out;
}

bool accepts(const Collider& c, std::int32_t mask, QueryTriggers triggers) {
    if (triggers == QueryTriggers::Ignore && c.isTrigger()) return false;
    return LayerMask::contains(mask, c.gameObject().layer());
}

void prune(std::vector<std::weak_ptr<Component>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](auto& w) {
                                  auto p = w.lock();
                                  return !p || p->isDestroyed();
                              }),
               list.end());
}

} // namespace

PhysicsWorld& physics() {
    return ctx().service<PhysicsWorld>();
}

void PhysicsWorld::add(Collider& c) {
    colliders_.push_back(c.sharedSelf());
}
void PhysicsWorld::add(Collider2D& c) {
    colliders2D_.push_back(c.sharedSelf());
}

void PhysicsWorld::prune() const {
    eng::prune(colliders_);
    eng::prune(colliders2D_);
}

std::vector<Collider*> PhysicsWorld::colliders() const {
    return live<Collider>(colliders_);
}
std::vector<Collider2D*> PhysicsWorld::colliders2D() const {
    return live<Collider2D>(colliders2D_);
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           std::int32_t layerMask, QueryTriggers triggers) const {
    bool found = false;
    for (Collider* c : colliders()) {
        if (!accepts(*c, layerMask, triggers)) continue;
        RaycastHit h;
        if (c->raycast(origin, direction, found ? hit.distance : maxDistance, h) &&
            (!found || h.distance < hit.distance)) {
            hit = h;
            found = true;
        }
    }
    return found;
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           std::int32_t layerMask, QueryTriggers triggers) const {
    RaycastHit hit;
    return raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 std::int32_t layerMask, QueryTriggers triggers) const {
    std::vector<RaycastHit> out;
    for (Collider* c : colliders()) {
        RaycastHit h;
        if (accepts(*c, layerMask, triggers) && c->raycast(origin, direction, maxDistance, h))
            out.push_back(h);
    }
    std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    return out;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& center, float radius, std::int32_t layerMask,
                                                   QueryTriggers triggers) const {
    std::vector<Collider*> out;
    for (Collider* c : colliders())
        if (accepts(*c, layerMask, triggers) && c->overlapsSphere(center, radius)) out.push_back(c);
    return out;
}

bool PhysicsWorld::computePenetration(const Collider& a, const Collider& b, Vec3& direction,
                                      float& distance) {
    return geometry::penetration(a.shape(), b.shape(), direction, distance);
}

std::vector<Collider2D*> PhysicsWorld::overlapPointAll(const Vec2& point, std::int32_t layerMask) const {
    std::vector<Collider2D*> out;
    for (Collider2D* c : colliders2D())
        if (LayerMask::contains(layerMask, c->gameObject().layer()) && c->overlapPoint(point))
            out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) {
        float da = a->depth(), db = b->depth();
        if (da != db) return da < db;
        return a->serial() > b->serial();
    });
    return out;
}

Collider2D* PhysicsWorld::overlapPoint(const Vec2& point, std::int32_t layerMask) const {
    auto all = overlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

void PhysicsWorld::step() {
    prune();
    struct Entry {
        Collider* collider;
        ColliderShape shape;
        Bounds bounds;
        float lo, hi; // the box's range along the sweep axis
    };
    std::vector<Entry> entries;
    Vec3 first(std::numeric_limits<float>::max()), last(std::numeric_limits<float>::lowest());
    for (Collider* c : colliders()) {
        ColliderShape s = c->shape();
        const Bounds b = geometry::bounds(s);
        first = glm::min(first, b.center);
        last = glm::max(last, b.center);
        entries.push_back({c, s, b, 0, 0});
    }
    // Sweep along the axis the boxes spread furthest on: only boxes whose ranges on it meet can
    // touch. A course is long and narrow, so across it nearly every pair would meet.
    const Vec3 spread = last - first;
    const int axis = spread.z >= spread.x && spread.z >= spread.y ? 2 : spread.y > spread.x ? 1 : 0;
    for (Entry& e : entries) {
        e.lo = e.bounds.center[axis] - e.bounds.extents[axis];
        e.hi = e.bounds.center[axis] + e.bounds.extents[axis];
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.lo < b.lo; });
    std::vector<std::pair<Collider*, Collider*>> now;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& a = entries[i];
        for (std::size_t j = i + 1; j < entries.size() && entries[j].lo <= a.hi; ++j) {
            const Entry& b = entries[j];
            if (!a.collider->isTrigger() && !b.collider->isTrigger()) continue;
            if (&a.collider->gameObject() == &b.collider->gameObject()) continue;
            if (!a.bounds.intersects(b.bounds) || !geometry::overlaps(a.shape, b.shape)) continue;
            if (a.collider->serial() < b.collider->serial())
                now.emplace_back(a.collider, b.collider);
            else
                now.emplace_back(b.collider, a.collider);
        }
    }
    std::sort(now.begin(), now.end(), [](auto& x, auto& y) {
        return std::make_pair(x.first->serial(), x.second->serial()) <
               std::make_pair(y.first->serial(), y.second->serial());
    });
    std::set<std::pair<std::uint64_t, std::uint64_t>> previous = std::move(touching_);
    touching_.clear();
    std::vector<std::pair<Ref<Component>, Ref<Component>>> began;
    for (auto& [a, b] : now) {
        auto key = std::make_pair(a->serial(), b->serial());
        touching_.insert(key);
        if (!previous.count(key)) began.emplace_back(Ref<Component>(a), Ref<Component>(b));
    }
    // Handlers may switch colliders off or destroy objects; a pair whose collider no longer
    // takes part is skipped and may enter again later.
    for (auto& [ra, rb] : began) {
        auto* a = static_cast<Collider*>(ra.get());
        auto* b = static_cast<Collider*>(rb.get());
        if (!a || !b || !a->participates() || !b->participates()) {
            if (a && b) touching_.erase({a->serial(), b->serial()});
            continue;
        }
        auto tell = [](Collider& self, Collider& other) {
            auto comps = self.gameObject().components();
            for (auto& c : comps)
                if (!c->isDestroyed()) c->onTriggerEnter(other);
        };
        tell(*a, *b);
        tell(*b, *a);
    }
}

} // namespace eng
