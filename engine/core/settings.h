#pragma once
#include <map>
#include <string>
#include <string_view>

namespace eng {

// Compiled-in defaults overridden by a TOML file. Keys are dotted paths ("news.server").
class Settings {
public:
    // Loads overrides; false with `error` set when the file is unreadable or not TOML.
    bool loadFile(const std::string& path, std::string& error);
    bool loadString(std::string_view toml, std::string& error);

    void set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }
    bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
    std::string getString(std::string_view key, std::string_view fallback) const;
    double getNumber(std::string_view key, double fallback) const;
    bool getBool(std::string_view key, bool fallback) const;

private:
    std::map<std::string, std::string, std::less<>> values_;
};

} // namespace eng
