#include "engine/core/trace.h"

#include <map>

namespace eng {
namespace {
std::map<std::string, Trace::Provider>& providers() {
    static std::map<std::string, Trace::Provider> all;
    return all;
}
} // namespace

void Trace::addProvider(std::string key, Provider p) { providers()[std::move(key)] = std::move(p); }

nlohmann::json Trace::snapshot() {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, p] : providers()) {
        nlohmann::json v = p();
        if (!v.is_null()) j[k] = std::move(v);
    }
    return j;
}

} // namespace eng
