#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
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
    template <class T> T* findComponent() const {
        Found& f = found(first_, detail::classId<T>());
        if (f.version != version_) {
            collect<T>(f.list, true);
            f.version = version_;
        }
        return f.list.empty() ? nullptr : static_cast<T*>(f.list.front());
    }
    template <class T> std::vector<T*> findComponents() const {
        Found& f = found(all_, detail::classId<T>());
        if (f.version != version_) {
            collect<T>(f.list, false);
            f.version = version_;
        }
        std::vector<T*> out;
        out.reserve(f.list.size());
        for (void* c : f.list)
            out.push_back(static_cast<T*>(c));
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
    // Which objects are active in the hierarchy can have changed (an object switched on or off,
    // or moved to another parent): a change of structure too. Asked far more often than it
    // changes, by every component's isActiveAndEnabled.
    std::uint64_t activityVersion() const { return activity_; }
    void activityChanged() {
        ++activity_;
        structureChanged();
    }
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
    // The live components that are a T on active objects, in the order of their objects and,
    // on one object, of their attaching; the first alone when asked. Only the components of the
    // classes that are a T are looked at.
    template <class T> void collect(std::vector<void*>& out, bool firstOnly) const {
        std::vector<Component*>& hits = scratch_;
        hits.clear();
        for (std::size_t id = 0; id < byClass_.size(); ++id) {
            const std::vector<Component*>& list = byClass_[id];
            if (list.empty() || (id != 0 && !componentAs<T>(list.front()))) continue;
            for (Component* c : list)
                if (!c->destroyed_ && !c->owner_->destroyed_ && (id != 0 || componentAs<T>(c)) &&
                    c->owner_->activeInHierarchy())
                    hits.push_back(c);
        }
        auto before = [](const Component* a, const Component* b) {
            return a->owner_->order_ != b->owner_->order_ ? a->owner_->order_ < b->owner_->order_
                                                          : a->order_ < b->order_;
        };
        out.clear();
        if (hits.empty()) return;
        if (firstOnly) {
            out.push_back(componentAs<T>(*std::min_element(hits.begin(), hits.end(), before)));
            return;
        }
        std::sort(hits.begin(), hits.end(), before);
        for (Component* c : hits)
            out.push_back(componentAs<T>(c));
    }
    static Found& found(std::vector<Found>& byClass, std::uint32_t id) {
        if (id >= byClass.size()) byClass.resize(id + 1);
        return byClass[id];
    }
    std::uint64_t version_ = 0, activity_ = 0;
    // Answers of find at the structure version they were found at: objects, names, parents and
    // activity change the version, so an answer of the same version still holds.
    struct Answer {
        std::uint64_t version;
        GameObject* object;
    };
    mutable std::unordered_map<std::string, Answer> answers_;
    GameObject* search(std::string_view nameOrPath) const;
    mutable std::vector<Found> first_, all_; // by class id
    // Every component not yet swept, by the id of its own class (0: not known), in attaching order.
    std::vector<std::vector<Component*>> byClass_;
    mutable std::vector<Component*> scratch_;
    std::uint64_t nextOrder_ = 0;
};

} // namespace eng
