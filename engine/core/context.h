#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scheduler.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"

namespace eng {

// The screen the game draws on, in pixels (origin bottom-left).
struct Screen {
    int width = 768;
    int height = 1024;
    float dpi = 96;
    float aspect() const {
        return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    }
};

// One running world: scene, clock, random source, scheduler, settings and the engine services
// (physics, rendering, audio, input) that modules create on first use. Constructing one makes it
// current; there is one at a time (the game's, or a test's).
class Context {
public:
    explicit Context(std::uint32_t seed = 0);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    static Context& current();
    static bool exists();

    Scene& scene() { return *scene_; }
    Time& time() { return time_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return *scheduler_; }
    Settings& settings() { return settings_; }
    Screen& screen() { return screen_; }

    // A module's service, created with its default constructor on first use.
    template <class T> T& service() {
        if (T* known = remembered<T>()) return *known;
        auto it = services_.find(typeid(T));
        if (it == services_.end())
            it = services_.emplace(typeid(T), std::shared_ptr<void>(std::make_shared<T>())).first;
        return *static_cast<T*>(remember(slotOf<T>(), it->second.get()));
    }
    template <class T> T* findService() {
        if (T* known = remembered<T>()) return known;
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(remember(slotOf<T>(), it->second.get()));
    }
    template <class T> void setService(std::shared_ptr<T> s) {
        void* raw = s.get();
        services_[typeid(T)] = std::shared_ptr<void>(std::move(s));
        remember(slotOf<T>(), raw);
    }

private:
    // Services are asked for many times a frame: each type gets a slot of its own in `known_`,
    // so that only the first ask looks the type up (a type's name compares as a string).
    static std::size_t nextSlot();
    template <class T> static std::size_t slotOf() {
        static const std::size_t slot = nextSlot();
        return slot;
    }
    template <class T> T* remembered() const {
        const std::size_t slot = slotOf<T>();
        return slot < known_.size() ? static_cast<T*>(known_[slot]) : nullptr;
    }
    void* remember(std::size_t slot, void* service) {
        if (slot >= known_.size()) known_.resize(slot + 1, nullptr);
        known_[slot] = service;
        return service;
    }

    std::map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<void*> known_; // by slotOf<T>(), the services of services_
    Settings settings_;
    Time time_;
    Random random_;
    Screen screen_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Scene> scene_;
};

inline Context& ctx() {
    return Context::current();
}
inline Scene& scene() {
    return Context::current().scene();
}
inline Time& time() {
    return Context::current().time();
}
inline Random& random() {
    return Context::current().random();
}
inline Scheduler& scheduler() {
    return Context::current().scheduler();
}
inline Settings& settings() {
    return Context::current().settings();
}
inline Screen& screen() {
    return Context::current().screen();
}

// Scene helpers in the game's usual words.
inline GameObject* instantiate(std::string_view path, Transform* parent = nullptr) {
    return scene().instantiate(path, parent);
}
// Destroyed at the end of this frame, or once `delay` seconds of game time have passed.
void destroy(GameObject* obj, float delay = 0.0f);
inline void destroy(Component* c) {
    scene().destroy(c);
}
inline GameObject* find(std::string_view nameOrPath) {
    return scene().find(nameOrPath);
}

} // namespace eng
