#include "engine/core/settings.h"

#include <cstdlib>
#include <toml++/toml.h>

namespace eng {
namespace {
void flatten(const toml::table& t, const std::string& prefix, std::map<std::string, std::string, std::less<>>& out) {
    for (auto&& [k, v] : t) {
        std::string key = prefix.empty() ? std::string(k.str()) : prefix + "." + std::string(k.str());
        if (auto* sub = v.as_table()) {
            flatten(*sub, key, out);
        } else if (auto s = v.value<std::string>(); s && v.is_string()) {
            out[key] = *s;
        } else if (v.is_boolean()) {
            out[key] = *v.value<bool>() ? "true" : "false";
        } else if (v.is_integer()) {
            out[key] = std::to_string(*v.value<std::int64_t>());
        } else if (v.is_floating_point()) {
            out[key] = std::to_string(*v.value<double>());
        }
    }
}
} // namespace

bool Settings::loadString(std::string_view text, std::string& error) {
    try {
        toml::table t = toml::parse(text);
        flatten(t, "", values_);
        return true;
    } catch (const toml::parse_error& e) {
        error = std::string(e.description());
        return false;
    }
}

bool Settings::loadFile(const std::string& path, std::string& error) {
    try {
        toml::table t = toml::parse_file(path);
        flatten(t, "", values_);
        return true;
    } catch (const toml::parse_error& e) {
        error = path + ": " + std::string(e.description());
        return false;
    }
}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

double Settings::getNumber(std::string_view key, double fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    char* end = nullptr;
    double v = std::strtod(it->second.c_str(), &end);
    return end && *end == '\0' ? v : fallback;
}

bool Settings::getBool(std::string_view key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    return it->second == "true" || it->second == "1";
}

} // namespace eng
