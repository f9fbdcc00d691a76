/*
 * Implements the transform tree, component state and game object activity on top of the scene.
 * World matrices, inverses and the active flag are computed on demand and cached: matrices against
 * one shared change clock, activity against the scene's activity version. World-space setters
 * convert into the parent's space and store only local values, so moving a parent carries its
 * children along. Changes to activity, enabling, names and attached components are reported to the
 * scene after the object's own fields are updated.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <cctype>

#include "engine/core/messages.h"
#include "engine/core/scene.h"

namespace eng {

// ---- Transform ----

const std::string& Transform::name() const {
    return owner_->name();
}

const Mat4& Transform::localMatrix() const {
    if (localAt_ < changedAt_) {
        local_ = glm::scale(glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_),
                            localScale_);
        localAt_ = changeClock_;
    }
    return local_;
}

// The comparison is strict because a cache is stamped with the current clock: computed at 7 it
// holds 7, and the next change anywhere is stamped 8.
bool Transform::changedSince(std::uint64_t stamp) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t->changedAt_ > stamp) return true;
    return false;
}

const Mat4& Transform::localToWorld() const {
    if (worldAt_ == 0 || changedSince(worldAt_)) {
        // The recursion refreshes stale ancestors first.
        world_ = parent_ ? parent_->localToWorld() * localMatrix() : localMatrix();
        worldAt_ = changeClock_;
    }
    return world_;
}

Mat4 Transform::worldToLocal() const {
    if (inverseAt_ == 0 || changedSince(inverseAt_)) {
        inverse_ = glm::inverse(localToWorld());
        inverseAt_ = changeClock_;
    }
    return inverse_;
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return Vec3(parent_->localToWorld() * Vec4(localPosition_, 1.0f));
}

void Transform::setPosition(const Vec3& p) {
    assign(localPosition_, parent_ ? Vec3(parent_->worldToLocal() * Vec4(p, 1.0f)) : p);
}

// Multiplies quaternions up the chain instead of reading the world matrix, so scale never enters
// the result.
Quat Transform::rotation() const {
    Quat q = localRotation_;
    for (Transform* p = parent_; p; p = p->parent_)
        q = p->localRotation_ * q;
    return q;
}

void Transform::setRotation(const Quat& q) {
    assign(localRotation_, parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

// A per-axis product that ignores rotations between the levels, so it is approximate under a
// rotated, unevenly scaled parent.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_)
        s *= p->localScale_;
    return s;
}

Vec3 Transform::transformPoint(const Vec3& p) const {
    return Vec3(localToWorld() * Vec4(p, 1.0f));
}
Vec3 Transform::inverseTransformPoint(const Vec3& p) const {
    return Vec3(worldToLocal() * Vec4(p, 1.0f));
}

void Transform::translate(const Vec3& d, Space space) {
    if (space == Space::Self)
        setPosition(position() + rotation() * d);
    else
        setPosition(position() + d);
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::rotate(const Vec3& e, Space space) {
    if (space == Space::Self)
        setLocalRotation(localRotation_ * euler(e));
    else
        setRotation(euler(e) * rotation());
}

void Transform::lookAt(const Vec3& target, const Vec3& up) {
    Vec3 d = target - position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (sqrMagnitude(d) > 0) setRotation(lookRotation(d, up));
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    // The world pose must be read before parent_ changes, as all three walk the old chain.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    bool wasActive = owner_->activeInHierarchy();
    parent_ = parent;
    // Needed even if the local values stay the same: the new parent may carry an older stamp than
    // worldAt_, which would leave the old world matrix in use.
    touch();
    // activeInHierarchy() caches per activity version, so this must come before it is read again
    // below.
    owner_->scene().activityChanged();
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // World scale 6 under a parent scale of 2 gives local 3; on an axis where the parent is 0
        // the world value is stored undivided.
        localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z);
        touch();
    }
    if (wasActive != owner_->activeInHierarchy()) owner_->scene().activeChanged(*owner_);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

// Descends one name per pass: "a/b" looks for "a", then for "b" beneath it. The first live match
// in child order wins, and an empty path yields this transform itself.
Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto* c : cur->children_)
            if (c->name() == part && !c->owner_->isDestroyed()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// A transform counts as a child of itself.
bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

// ---- Component ----

std::uint32_t detail::nextClassId() {
    static std::uint32_t last = 0;
    // Ids start at 1, since componentAs() reads 0 as not known.
    return ++last;
}

Transform& Component::transform() const {
    return owner_->transform();
}
const std::string& Component::name() const {
    return owner_->name();
}

void Component::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // Before attachment there is no owner, so only the flag is stored.
    if (owner_) owner_->scene().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

// ---- GameObject ----

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

void GameObject::setName(std::string n) {
    if (n == name_) return;
    name_ = std::move(n);
    scene().structureChanged();
}

bool GameObject::activeInHierarchy() const {
    const std::uint64_t now = scene_->activityVersion();
    if (activeAt_ != now) {
        activeCache_ = true;
        // Stops at the first inactive ancestor.
        for (const Transform* t = &transform_; t && activeCache_; t = t->parent())
            activeCache_ = t->gameObject().active_;
        activeAt_ = now;
    }
    return activeCache_;
}

void GameObject::setActive(bool a) {
    if (active_ == a) return;
    bool before = activeInHierarchy();
    active_ = a;
    scene_->activityChanged();
    // Under an inactive parent the effective state does not change, so the scene is not told.
    if (before != activeInHierarchy()) scene_->activeChanged(*this);
}

void GameObject::attach(std::shared_ptr<Component> c) {
    c->owner_ = this;
    components_.push_back(c);
    scene_->componentAttached(*c);
}

bool GameObject::sendMessage(std::string_view method, const std::any& arg) {
    bool any = false;
    // Iterates over a copy, which keeps the components alive and the loop valid if a handler adds
    // or removes some.
    auto comps = components_;
    for (auto& c : comps) {
        if (c->destroyed_) continue;
        // The call stands left of || so that an earlier success does not skip it.
        if (const MessageTable* t = c->messages()) any = t->call(*c, method, arg) || any;
    }
    return any;
}

} // namespace eng
