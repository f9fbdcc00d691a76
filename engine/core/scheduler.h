#pragma once
#include "engine/core/std_compat.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace eng {

// What a suspended routine waits for.
struct Wait {
    enum class Kind { NextFrame, GameTime, RealTime, Until };
    Kind kind = Kind::NextFrame;
    double at = 0; // game or real time at which to resume
    std::function<bool()> until;
};

// A routine: a coroutine resumed by the scheduler between frames.
//   eng::Routine fade() { while (...) { ...; co_await eng::nextFrame(); } }
class Routine {
public:
    struct promise_type {
        Wait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    Handle h_;
};

struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

WaitAwaiter nextFrame();
WaitAwaiter seconds(float s);         // game time (scaled)
WaitAwaiter realtimeSeconds(float s); // unscaled
WaitAwaiter until(std::function<bool()> condition);

using RoutineId = std::uint64_t;

// Delayed calls and routines, owned by a component: when the owner is destroyed or its object
// goes inactive, its work is dropped.
class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void invoke(Component* owner, float delay, std::function<void()> fn);
    void cancelInvokes(Component* owner);
    // Runs the routine at once up to its first wait, then between frames.
    RoutineId start(Component* owner, Routine routine);
    void stop(RoutineId id);
    void stopAll(Component* owner);
    bool running(RoutineId id) const;

    // Due work, in order of registration.
    void run(double gameTime, double realTime);
    std::size_t pending() const { return calls_.size() + routines_.size(); }
    void clear();

private:
    struct Call {
        Ref<Component> owner;
        bool owned;
        double at;
        std::function<void()> fn;
    };
    struct Task {
        RoutineId id;
        Ref<Component> owner;
        bool owned;
        Routine::Handle h;
        bool dead = false;
    };
    static bool ownerGone(const Ref<Component>& r, bool owned);
    bool step(Task& t); // resumes once; answers false when finished

    std::vector<Call> calls_;
    std::vector<Task> routines_;
    RoutineId nextId_ = 1;
    double gameTime_ = 0, realTime_ = 0;
    bool running_ = false;
};

} // namespace eng
