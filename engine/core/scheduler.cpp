/*
 * Runs delayed calls and coroutines against the times handed to run. An awaiter puts its Wait into
 * the coroutine's promise, and run reads it there to decide whether to resume. start takes over
 * the coroutine frame, so the scheduler must destroy it by hand once the task is finished, stopped
 * or cleared. While running_ is set, stopping only marks tasks, because run is walking the list.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/context.h"

namespace eng {

WaitAwaiter nextFrame() {
    return {Wait{Wait::Kind::NextFrame, 0, {}}};
}
// The wait holds an absolute time: seconds(2) asked for at game time 10 stores 12.
WaitAwaiter seconds(float s) {
    return {Wait{Wait::Kind::GameTime, time().time + s, {}}};
}
WaitAwaiter realtimeSeconds(float s) {
    return {Wait{Wait::Kind::RealTime, time().unscaledTime + s, {}}};
}
WaitAwaiter until(std::function<bool()> c) {
    return {Wait{Wait::Kind::Until, 0, std::move(c)}};
}

Scheduler::~Scheduler() {
    clear();
}

void Scheduler::clear() {
    for (auto& t : routines_)
        if (t.h) t.h.destroy();
    routines_.clear();
    calls_.clear();
}

// owned tells work started without an owner, which is not dropped here, from work whose owner has
// since gone.
bool Scheduler::ownerGone(const Ref<Component>& r, bool owned) {
    if (!owned) return false;
    Component* c = r.get();
    return !c || !c->gameObject().activeInHierarchy();
}

void Scheduler::invoke(Component* owner, float delay, std::function<void()> fn) {
    calls_.push_back(Call{Ref<Component>(owner), owner != nullptr, time().time + delay, std::move(fn)});
}

void Scheduler::cancelInvokes(Component* owner) {
    calls_.erase(
        std::remove_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.owner.refersTo(owner); }),
        calls_.end());
}

bool Scheduler::step(Task& t) {
    t.h.resume();
    return !t.h.done();
}

RoutineId Scheduler::start(Component* owner, Routine routine) {
    Task t{nextId_++, Ref<Component>(owner), owner != nullptr, routine.release()};
    RoutineId id = t.id;
    // The first step comes before the task is listed; a routine that ends in it is freed here, and
    // its id reads as not running.
    if (!step(t)) {
        t.h.destroy();
        return id;
    }
    routines_.push_back(std::move(t));
    return id;
}

void Scheduler::stop(RoutineId id) {
    for (auto& t : routines_)
        if (t.id == id) t.dead = true;
    // During run the routine may be stopping itself, and a coroutine must not be destroyed while
    // it executes, so the erase is left to the end of run.
    if (!running_)
        routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                       [](Task& t) {
                                           if (t.dead && t.h) t.h.destroy();
                                           return t.dead;
                                       }),
                        routines_.end());
}

void Scheduler::stopAll(Component* owner) {
    for (auto& t : routines_)
        if (t.owner.refersTo(owner)) stop(t.id);
}

bool Scheduler::running(RoutineId id) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](const Task& t) { return t.id == id && !t.dead; });
}

void Scheduler::run(double gameTime, double realTime) {
    gameTime_ = gameTime;
    realTime_ = realTime;
    running_ = true;
    // Delayed calls due now; calls added while running wait for the next pass.
    std::size_t n = calls_.size();
    std::vector<Call> due;
    std::vector<Call> keep;
    for (std::size_t i = 0; i < n; ++i) {
        Call& c = calls_[i];
        if (ownerGone(c.owner, c.owned)) continue;
        // The small margin absorbs rounding: a call due at 2.0000000005 runs at game time 2.
        if (c.at <= gameTime + 1e-9)
            due.push_back(std::move(c));
        else
            keep.push_back(std::move(c));
    }
    for (std::size_t i = n; i < calls_.size(); ++i)
        keep.push_back(std::move(calls_[i]));
    // In place before any call runs, so an invoke made inside one lands in the new list and waits,
    // even with no delay.
    calls_ = std::move(keep);
    // The owner is asked about again, since an earlier call may have destroyed it or switched it
    // off.
    for (auto& c : due)
        if (!ownerGone(c.owner, c.owned)) c.fn();

    std::size_t m = routines_.size();
    for (std::size_t i = 0; i < m; ++i) {
        if (routines_[i].dead) continue;
        if (ownerGone(routines_[i].owner, routines_[i].owned)) {
            routines_[i].dead = true;
            continue;
        }
        Wait& w = routines_[i].h.promise().wait;
        bool ready = false;
        switch (w.kind) {
        case Wait::Kind::NextFrame:
            ready = true;
            break;
        case Wait::Kind::GameTime:
            ready = gameTime + 1e-9 >= w.at;
            break;
        case Wait::Kind::RealTime:
            ready = realTime + 1e-9 >= w.at;
            break;
        case Wait::Kind::Until:
            // An empty condition counts as met.
            ready = !w.until || w.until();
            break;
        }
        if (!ready) continue;
        // Copied out, as the resumed routine may start another and reallocate routines_; the task
        // is then found by index again.
        Routine::Handle h = routines_[i].h;
        h.resume();
        if (h.done()) routines_[i].dead = true;
    }
    running_ = false;
    // A Task's handle frees nothing by itself, so each dead frame is destroyed as remove_if visits
    // its task, once.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](Task& t) {
                                       if (t.dead && t.h) t.h.destroy();
                                       return t.dead;
                                   }),
                    routines_.end());
}

} // namespace eng
