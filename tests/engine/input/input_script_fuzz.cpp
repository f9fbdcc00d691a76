// libFuzzer target: any text given as an input script parses or fails with a message naming
// line and column; what parses writes back as lines that parse to the same events.
#include "engine/input/input.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
    const std::string_view text(reinterpret_cast<const char*>(aData), aSize);
    std::vector<eng::ScriptedEvent> events;
    std::string error;
    if (!eng::parseInputScript(text, events, error)) {
        if (error.rfind("line ", 0) != 0 || error.find(", column ") == std::string::npos) __builtin_trap();
        return 0;
    }
    std::string written;
    for (const auto& e : events)
        written += eng::formatInputEvent(e.frame, e.event) + "\n";
    std::vector<eng::ScriptedEvent> again;
    if (!eng::parseInputScript(written, again, error) || again.size() != events.size()) __builtin_trap();
    for (std::size_t i = 0; i < events.size(); ++i)
        if (again[i].frame != events[i].frame || again[i].event.type != events[i].event.type ||
            again[i].event.key != events[i].event.key || again[i].event.id != events[i].event.id)
            __builtin_trap();
    // Events play into the input state without harm.
    eng::Input in;
    for (const auto& e : events)
        in.queue(e.event);
    in.beginFrame();
    in.beginFrame();
    return 0;
}
