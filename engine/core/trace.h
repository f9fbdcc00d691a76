#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/json_writer.h"

namespace eng {

// Observable state written once per frame by `--trace`. Each subsystem registers a provider
// for its key: a writer of its value that answers false to leave its key out of that frame, or
// (for state seldom on screen) a function answering a document, null to leave the key out.
class Trace {
public:
    using Writer = std::function<bool(JsonWriter&)>;
    using Provider = std::function<nlohmann::json()>;
    static void addWriter(std::string key, Writer w);
    static void addProvider(std::string key, Provider p);
    // Either, by what the function answers: the game registers its keys this way before its first
    // frame.
    static void add(std::string key, Writer w) { addWriter(std::move(key), std::move(w)); }
    static void add(std::string key, Provider p) { addProvider(std::move(key), std::move(p)); }
    // One frame's line and its newline, after the lines written before: every provider's key,
    // and the frame and time. The lines are kept until they are read and cleared.
    static void writeFrame(long long frame, double time);
    static std::string_view lines();
    static void clearLines();
    static nlohmann::json snapshot();
};

struct TraceRegistration {
    TraceRegistration(const char* key, Trace::Writer w) { Trace::addWriter(key, std::move(w)); }
    TraceRegistration(const char* key, Trace::Provider p) { Trace::addProvider(key, std::move(p)); }
};

} // namespace eng
