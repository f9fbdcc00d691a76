#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace eng {

// Owns every scene object and runs the component hooks in the order of the frame loop.
// Each hook has its own creation-order list of the components whose class overrides it;
// iteration is by index: objects created during a phase join from the next frame, and
// destruction waits for the end of the frame.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject* createObject(std::string name, Transform* parent = nullptr);
    // Builds a template registered under `path`; none for a missing path.
    GameObject* instantiate(std::string_view path, Transform* parent = nullptr);

    // Destroyed at the end of the frame (or after `delay` seconds of game time), with
    // every descendant; handles read as none from now on.
    void destroy(GameObject* obj, float delay = 0.0f);
    void destroy(Component* c);
    void destroyImmediate(GameObject* obj);

    // An active object by name, or a path ("/Loader" is a root object, "A/B" a child of A).
    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> roots() const;
    std::size_t objectCount() const { return objects_.size(); }

    // Answers are kept until an object or component comes, goes or changes activity.
    template <class T>
    T* findComponent() const {
        Found& f = found(first_, detail::classId<T>());
        if (f.version != version_) {
            f.list.clear();
            for (auto& o : objects_)
                if (!o->destroyed_ && o->activeInHierarchy())
                    if (T* c = o->getComponent<T>()) {
                        f.list.push_back(c);
                        break;
                    }
            f.version = version_;
        }
        return f.list.empty() ? nullptr : static_cast<T*>(f.list.front());
    }
    template <class T>
    std::vector<T*> findComponents() const {
        Found& f = found(all_, detail::classId<T>());
        if (f.version != version_) {
            f.list.clear();
            for (auto& o : objects_)
                if (!o->destroyed_ && o->activeInHierarchy())
                    for (T* c : o->getComponents<T>()) f.list.push_back(c);
            f.version = version_;
        }
        std::vector<T*> out;
        out.reserve(f.list.size());
        for (void* c : f.list) out.push_back(static_cast<T*>(c));
        return out;
    }

    // Frame phases, called by the frame loop in this order.
    void runStarts();
    void runUpdates();
    void runLateUpdates();
    void runGui();
    void endFrame();
    void applicationQuit();
    // How many components the frame visits for a hook (those yet to start, for Start).
    std::size_t visitedFor(Hook hook) const;

    // Building a template: awake and enable hooks wait until the whole tree exists.
    void beginBuild() { ++building_; }
    void endBuild(GameObject* root);

    // Internal, used by GameObject and Component.
    // Counts every change to which objects and components exist and are active.
    std::uint64_t structureVersion() const { return version_; }
    void structureChanged() { ++version_; }
    void componentAttached(Component& c);
    void activeChanged(GameObject& obj);
    void componentEnabledChanged(Component& c);

private:
    void wakeTree(GameObject& obj);
    void enableTree(GameObject& obj, bool active);
    void markDestroyed(GameObject& obj);
    void detachFromParent(GameObject& obj);
    void sweep();
    static void runHook(const std::vector<Component*>& list, void (Component::*hook)());

    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<std::shared_ptr<Component>> components_;
    // Per hook, in creation order; entries leave with their component at the sweep.
    std::vector<Component*> toStart_, updates_, lateUpdates_, guis_;
    std::vector<std::shared_ptr<GameObject>> builtRoots_;
    std::vector<std::shared_ptr<Component>> pendingComponents_;
    int building_ = 0;
    bool sweeping_ = false;

    struct Found {
        std::uint64_t version = ~std::uint64_t{0};
        std::vector<void*> list; // of the type asked for
    };
    static Found& found(std::vector<Found>& byClass, std::uint32_t id) {
        if (id >= byClass.size()) byClass.resize(id + 1);
        return byClass[id];
    }
    std::uint64_t version_ = 0;
    mutable std::vector<Found> first_, all_; // by class id
};

} // namespace eng
