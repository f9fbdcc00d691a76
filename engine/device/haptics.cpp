/*
 * Turns an impact's strength into a rumble and keeps the latest frame's impacts for the trace. The
 * impact is recorded before the backend is asked for, so the trace section, which reads the record
 * through impactsOf, lists it even with no backend.
 */
#include "engine/device/haptics.h"

#include <nlohmann/json.hpp>

#include "engine/core/context.h"
#include "engine/core/trace.h"

namespace eng {
namespace {

struct Feel {
    float strength;
    int milliseconds;
};
// Indexed by the value of ImpactStrength, so the rows must keep the enum's order: Medium is 1 and
// gives 0.65 for 110 ms.
constexpr Feel kFeel[] = {{0.35f, 60}, {0.65f, 110}, {1.0f, 170}};

const TraceRegistration kTrace("haptics", [](JsonWriter& w) {
    auto* h = Context::exists() ? ctx().findService<Haptics>() : nullptr;
    w.beginArray();
    if (h)
        for (ImpactStrength s : h->impactsOf(static_cast<long>(time().frameCount)))
            w.value(Haptics::name(s));
    w.endArray();
    return true;
});

} // namespace

void Haptics::impact(ImpactStrength s) {
    const long frame = static_cast<long>(time().frameCount);
    // The first impact of a new frame drops the older ones, which keeps the list from growing.
    if (!given_.empty() && given_.back().frame != frame) given_.clear();
    given_.push_back({frame, s});
    const Feel f = kFeel[static_cast<int>(s)];
    if (backend_) backend_->rumble(f.strength, f.milliseconds);
}

std::vector<ImpactStrength> Haptics::impactsOf(long frame) const {
    std::vector<ImpactStrength> out;
    for (const Given& g : given_)
        if (g.frame == frame) out.push_back(g.strength);
    return out;
}

const char* Haptics::name(ImpactStrength s) {
    switch (s) {
    case ImpactStrength::Light:
        return "light";
    case ImpactStrength::Medium:
        return "medium";
    default:
        return "heavy";
    }
}

Haptics& haptics() {
    return ctx().service<Haptics>();
}

} // namespace eng
