/*
 * Keeps weak references to a context's 3D and 2D colliders, answers ray, sphere and point queries
 * on them, and reports new trigger contacts. Queries and step() go through refresh(), which
 * rebuilds the raw pointer lists after a collider was added or the scene's structure version
 * moved. Queries test colliders one by one, while step() sorts boxes along one axis and compares
 * the pairs it finds with those of the step before. That comparison rests on both pair lists being
 * sorted by serial.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/context.h"
#include "engine/physics/geometry.h"

namespace eng {
namespace {

// Casts without a check, so the list must hold nothing but T. Participation is asked anew at each
// call, as the cached lists also hold switched-off colliders.
template <class T> std::vector<T*> live(const std::vector<Component*>& list) {
    std::vector<T*> out;
    out.reserve(list.size());
    for (Component* p : list)
        if (auto* c = static_cast<T*>(p); c->participates()) out.push_back(c);
    return out;
}

bool accepts(const Collider& c, std::int32_t mask, QueryTriggers triggers) {
    if (triggers == QueryTriggers::Ignore && c.isTrigger()) return false;
    return LayerMask::contains(mask, c.gameObject().layer());
}

// The lock is needed because an entry may already be freed; one still held elsewhere but marked
// destroyed goes too. The rest keep their order, which the query results follow.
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
    // Forces the next refresh() to rebuild, even if the scene's structure version is the one
    // already seen.
    presentAt_ = kStale;
}
void PhysicsWorld::add(Collider2D& c) {
    colliders2D_.push_back(c.sharedSelf());
    presentAt_ = kStale;
}

// A component is freed only after the scene has marked it destroyed, which changes the scene's
// structure version: a list taken at the same version and with nothing added since holds only
// living colliders. Queries and steps come many times a frame, the changes far more rarely.
void PhysicsWorld::refresh() const {
    const std::uint64_t version = ctx().scene().structureVersion();
    if (presentAt_ == version) return;
    eng::prune(colliders_);
    eng::prune(colliders2D_);
    // Relies on the prune() calls just before: with the expired entries gone, lock() gives a
    // pointer here. The raw pointers take no share in ownership, so they hold only under the
    // version rule above.
    auto take = [](const std::vector<std::weak_ptr<Component>>& from, std::vector<Component*>& to) {
        to.clear();
        for (auto& w : from)
            to.push_back(w.lock().get());
    };
    take(colliders_, present_);
    take(colliders2D_, present2D_);
    presentAt_ = version;
}

std::vector<Collider*> PhysicsWorld::colliders() const {
    refresh();
    return live<Collider>(present_);
}
std::vector<Collider2D*> PhysicsWorld::colliders2D() const {
    refresh();
    return live<Collider2D>(present2D_);
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           std::int32_t layerMask, QueryTriggers triggers) const {
    bool found = false;
    refresh();
    for (Component* p : present_) {
        auto* c = static_cast<Collider*>(p);
        if (!c->participates() || !accepts(*c, layerMask, triggers)) continue;
        RaycastHit h;
        // Once something is hit, its distance becomes the limit for the rest: after a hit at 4, a
        // collider 6 away no longer counts. On an equal distance the strict comparison keeps the
        // collider that was added first.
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
    refresh();
    for (Component* p : present_) {
        auto* c = static_cast<Collider*>(p);
        RaycastHit h;
        if (c->participates() && accepts(*c, layerMask, triggers) &&
            c->raycast(origin, direction, maxDistance, h))
            out.push_back(h);
    }
    // Stable, so hits at equal distance stay in the order their colliders were added.
    std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    return out;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& center, float radius, std::int32_t layerMask,
                                                   QueryTriggers triggers) const {
    std::vector<Collider*> out;
    refresh();
    for (Component* p : present_)
        if (auto* c = static_cast<Collider*>(p);
            c->participates() && accepts(*c, layerMask, triggers) && c->overlapsSphere(center, radius))
            out.push_back(c);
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
    // Depths 2, 1 and 1 with serials 5, 6 and 9 come out as serials 9, 6, 5. overlapPoint() takes
    // the front of this list as its answer.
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
    refresh();
    std::vector<Entry>& entries = entries_;
    entries.clear();
    // Start inverted, so the first centre replaces both. With no colliders taking part, the loops
    // below have nothing to do.
    Vec3 first(std::numeric_limits<float>::max()), last(std::numeric_limits<float>::lowest());
    for (Component* p : present_) {
        auto* c = static_cast<Collider*>(p);
        if (!c->participates()) continue;
        const ColliderShape& s = c->shape();
        const Bounds b = c->bounds();
        first = glm::min(first, b.center);
        last = glm::max(last, b.center);
        entries.push_back({c, s, b, 0, 0});
    }
    // Sweep along the axis the boxes spread furthest on: only boxes whose ranges on it meet can
    // touch. A course is long and narrow, so across it nearly every pair would meet.
    const Vec3 spread = last - first;
    // A spread of (4, 1, 60) picks z and (3, 3, 1) picks x: z wins its ties, and x wins over y.
    const int axis = spread.z >= spread.x && spread.z >= spread.y ? 2 : spread.y > spread.x ? 1 : 0;
    for (Entry& e : entries) {
        e.lo = e.bounds.center[axis] - e.bounds.extents[axis];
        e.hi = e.bounds.center[axis] + e.bounds.extents[axis];
    }
    // Sorted by the low end, the inner loop can stop at the first box that starts beyond a.hi.
    // With ranges 0..2, 1..3 and 5..6, the first is tested against the second and the third ends
    // its search.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.lo < b.lo; });
    std::vector<std::pair<Collider*, Collider*>>& now = now_;
    now.clear();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& a = entries[i];
        for (std::size_t j = i + 1; j < entries.size() && entries[j].lo <= a.hi; ++j) {
            const Entry& b = entries[j];
            if (!a.collider->isTrigger() && !b.collider->isTrigger()) continue;
            if (&a.collider->gameObject() == &b.collider->gameObject()) continue;
            if (!a.bounds.intersects(b.bounds) || !geometry::overlaps(a.shape, b.shape)) continue;
            // The lower serial goes first, so a pair has the same key whichever way the sweep met
            // it; the sweep order changes as colliders move.
            if (a.collider->serial() < b.collider->serial())
                now.emplace_back(a.collider, b.collider);
            else
                now.emplace_back(b.collider, a.collider);
        }
    }
    // The binary searches in touching_ and previous_ need this order.
    std::sort(now.begin(), now.end(), [](auto& x, auto& y) {
        return std::make_pair(x.first->serial(), x.second->serial()) <
               std::make_pair(y.first->serial(), y.second->serial());
    });
    // Last step's pairs move to previous_, and touching_ takes over the older buffer, whose room
    // is reused after the clear.
    std::swap(previous_, touching_);
    touching_.clear();
    std::vector<std::pair<Ref<Component>, Ref<Component>>> began;
    for (auto& [a, b] : now) {
        const auto key = std::make_pair(a->serial(), b->serial());
        touching_.push_back(key); // in order, as `now` is
        if (!std::binary_search(previous_.begin(), previous_.end(), key))
            began.emplace_back(Ref<Component>(a), Ref<Component>(b));
    }
    // Handlers may switch colliders off or destroy objects; a pair whose collider no longer
    // takes part is skipped and may enter again later.
    for (auto& [ra, rb] : began) {
        auto* a = static_cast<Collider*>(ra.get());
        auto* b = static_cast<Collider*>(rb.get());
        if (!a || !b || !a->participates() || !b->participates()) {
            // Forgetting the pair makes the next step that finds it overlapping count it as new;
            // left in, it would pass for an old contact and stay silent.
            if (a && b) {
                const auto key = std::make_pair(a->serial(), b->serial());
                const auto at = std::lower_bound(touching_.begin(), touching_.end(), key);
                if (at != touching_.end() && *at == key) touching_.erase(at);
            }
            continue;
        }
        auto tell = [](Collider& self, Collider& other) {
            auto comps = self.gameObject().components();
            // Destruction is asked before each call, since an earlier handler in this loop may
            // have destroyed a later component.
            for (auto& c : comps)
                if (!c->isDestroyed()) c->onTriggerEnter(other);
        };
        tell(*a, *b);
        tell(*b, *a);
    }
}

} // namespace eng
