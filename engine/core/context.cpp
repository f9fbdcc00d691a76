#include "engine/core/context.h"

#include <atomic>
#include <cassert>

namespace eng {
namespace {
Context* gCurrent = nullptr;
}

Context::Context(std::uint32_t seed)
    : random_(seed), scheduler_(std::make_unique<Scheduler>()), scene_(std::make_unique<Scene>()) {
    assert(!gCurrent && "one context at a time");
    gCurrent = this;
}

Context::~Context() {
    // Components hear onDestroy while the scheduler and services still exist.
    scene_.reset();
    scheduler_.reset();
    known_.clear(); // a service's teardown that asks for another finds it in services_ or not at all
    services_.clear();
    gCurrent = nullptr;
}

Context& Context::current() {
    assert(gCurrent && "no engine context");
    return *gCurrent;
}

std::size_t Context::nextSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

bool Context::exists() {
    return gCurrent != nullptr;
}

void destroy(GameObject* obj, float delay) {
    if (!obj) return;
    if (delay <= 0.0f) {
        scene().destroy(obj);
        return;
    }
    // The weak handle lets the object go earlier by other means; the callback then finds none and
    // does nothing.
    Ref<GameObject> target(obj);
    scheduler().invoke(nullptr, delay, [target] {
        if (GameObject* o = target.get()) scene().destroy(o);
    });
}

} // namespace eng
