#pragma once
#include <any>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

class Scene;
class GameObject;
class Component;
class MessageTable;

enum class Space { World, Self };

// Position, rotation and scale relative to the parent; y up, the course along +z.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    const std::string& name() const;

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p) { assign(localPosition_, p); }
    void setLocalRotation(const Quat& q) { assign(localRotation_, q); }
    void setLocalScale(const Vec3& s) { assign(localScale_, s); }
    Vec3 localEulerAngles() const { return eng::eulerAngles(localRotation_); }
    void setLocalEulerAngles(const Vec3& e) { setLocalRotation(euler(e)); }

    Vec3 position() const;
    void setPosition(const Vec3& p);
    Quat rotation() const;
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return eng::eulerAngles(rotation()); }
    void setEulerAngles(const Vec3& e) { setRotation(euler(e)); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    const Mat4& localMatrix() const;
    const Mat4& localToWorld() const;
    // For caches of what follows from the world matrix: a stamp of now, and whether this transform
    // or one above it has changed since a stamp.
    static std::uint64_t stamp() { return changeClock_; }
    bool changedSince(std::uint64_t stamp) const;
    Mat4 worldToLocal() const;
    Vec3 transformPoint(const Vec3& p) const;
    Vec3 inverseTransformPoint(const Vec3& p) const;
    Vec3 transformDirection(const Vec3& d) const { return rotation() * d; }

    void translate(const Vec3& d, Space space = Space::Self);
    void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void lookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));

    Transform* parent() const { return parent_; }
    // Keeps the world pose unless told otherwise.
    void setParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const { return children_.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or a path of names separated by "/".
    Transform* find(std::string_view path) const;
    int siblingIndex() const;
    bool isChildOf(const Transform& other) const;

private:
    friend class Scene;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};

    // The matrices are cached: a change stamps the transform from one clock, and the world matrix
    // holds while no transform up the chain was stamped after it was computed.
    void touch() { changedAt_ = ++changeClock_; }
    // Setting the same bits again (animators pose every part every frame) keeps the caches: what
    // follows from them would come out the same.
    template <class V> void assign(V& field, const V& v) {
        if (std::memcmp(&field, &v, sizeof(V)) == 0) return;
        field = v;
        touch();
    }
    static inline std::uint64_t changeClock_ = 0;
    std::uint64_t changedAt_ = ++changeClock_;
    mutable std::uint64_t localAt_ = 0, worldAt_ = 0, inverseAt_ = 0;
    mutable Mat4 local_{1.0f}, world_{1.0f}, inverse_{1.0f};
};

// The hooks the frame loop calls over and over. The scene visits a component for one of them only
// when its class overrides it, so a component without them costs nothing per frame.
enum class Hook : std::uint8_t { Start = 1, Update = 2, LateUpdate = 4, Gui = 8 };

// A behaviour or facility attached to a scene object. Every hook is optional.
class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }
    std::shared_ptr<Component> sharedSelf() { return shared_from_this(); }

    // At creation (the first time the object is active), in tree order.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    // When first enabled, before its first update.
    virtual void start() {}
    virtual void update() {}
    // After every component's update of the frame.
    virtual void lateUpdate() {}
    // Immediate-mode GUI pass.
    virtual void onGui() {}
    // A collider of this object began to overlap `other` (a collider component).
    virtual void onTriggerEnter(Component& other) { (void)other; }
    virtual void onDestroy() {}
    virtual void onApplicationQuit() {}
    // The handlers this class answers by name; none by default.
    virtual const MessageTable* messages() const { return nullptr; }

private:
    friend class Scene;
    friend class GameObject;
    GameObject* owner_ = nullptr;
    std::uint8_t hooks_ = 0;    // the Hook bits its class overrides
    std::uint32_t classId_ = 0; // of its own class; 0: not known
    std::uint64_t order_ = 0;   // when it was attached, counted by its scene
    template <class T> friend T* componentAs(Component* c);
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // onEnable delivered and not yet matched by onDisable
    bool destroyed_ = false;
};

namespace detail {
// Dense ids of classes, given out on first use: a component's own class, or a class asked for.
std::uint32_t nextClassId();
template <class T> std::uint32_t classId() {
    static const std::uint32_t id = nextClassId();
    return id;
}
} // namespace detail

// The Hook bits a component class overrides, itself or through a base between it and Component.
template <class T> constexpr std::uint8_t hooksOf() {
    static_assert(std::is_base_of_v<Component, T>);
    using Plain = void (Component::*)();
    std::uint8_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::start), Plain>) m |= static_cast<std::uint8_t>(Hook::Start);
    if constexpr (!std::is_same_v<decltype(&T::update), Plain>) m |= static_cast<std::uint8_t>(Hook::Update);
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), Plain>)
        m |= static_cast<std::uint8_t>(Hook::LateUpdate);
    if constexpr (!std::is_same_v<decltype(&T::onGui), Plain>) m |= static_cast<std::uint8_t>(Hook::Gui);
    return m;
}

// `c` as a T, or none. Lookups run every frame: whether a class is a T is found once by
// dynamic_cast and then kept by the class's id (a class's layout never changes).
template <class T> T* componentAs(Component* c) {
    if constexpr (std::is_same_v<T, Component>)
        return c;
    else if constexpr (!std::is_base_of_v<Component, T>)
        return dynamic_cast<T*>(c);
    else {
        static std::vector<std::uint8_t> kinds; // by class id: 0 not yet known, 1 a T, 2 not a T
        const std::uint32_t id = c->classId_;
        if (id == 0) return dynamic_cast<T*>(c);
        if (id >= kinds.size()) kinds.resize(id + 1, 0);
        if (kinds[id] == 0) kinds[id] = dynamic_cast<T*>(c) ? 1 : 2;
        return kinds[id] == 1 ? static_cast<T*>(c) : nullptr;
    }
}

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string n); // a change of structure: finding by name depends on it
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool a);
    bool isDestroyed() const { return destroyed_; }
    std::shared_ptr<GameObject> sharedSelf() { return shared_from_this(); }

    template <class T, class... Args> T* addComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        c->hooks_ = hooksOf<T>();
        c->classId_ = detail::classId<T>();
        attach(std::move(c));
        return raw;
    }
    template <class T> T* getComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = componentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = componentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive descendants only when asked.
    template <class T> T* getComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto* ch : transform_.children())
            if (auto* t = ch->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T> T* getComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Calls the handler named `method` on every component of this object that has one;
    // a missing name is silent. Answers whether any handler ran.
    bool sendMessage(std::string_view method, const std::any& arg = {});

private:
    friend class Scene;
    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* c : getComponents<T>())
            out.push_back(c);
        for (auto* ch : transform_.children())
            ch->gameObject().collectInChildren<T>(out, includeInactive);
    }
    void attach(std::shared_ptr<Component> c);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool destroyed_ = false;
    // activeInHierarchy as of the scene's activity version in activeAt_.
    mutable bool activeCache_ = false;
    mutable std::uint64_t activeAt_ = ~std::uint64_t{0};
    std::uint64_t order_ = 0; // when it was created, counted by its scene
    Transform transform_;
    std::vector<std::shared_ptr<Component>> components_;
};

} // namespace eng
