#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

// Observable state written once per frame by `--trace`. Each subsystem registers a provider
// for its key; a provider answering null leaves its key out of that frame.
class Trace {
public:
    using Provider = std::function<nlohmann::json()>;
    static void addProvider(std::string key, Provider p);
    static nlohmann::json snapshot();
};

struct TraceRegistration {
    TraceRegistration(const char* key, Trace::Provider p) { Trace::addProvider(key, std::move(p)); }
};

} // namespace eng
