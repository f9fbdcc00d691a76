#pragma once
#include <limits>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace eng {

enum class SettingType { String, Bool, Number };

// A key the program reads, the kind of value it takes there and, for the manual, what it does.
// A key ending in ".<name>" stands for a family: "store.sku.<name>" is store.sku.coins and the like.
// A number lies between `low` and `high`, both included; infinity and NaN never do.
struct SettingKey {
    std::string_view key;
    SettingType type;
    std::string_view what;
    double low = std::numeric_limits<double>::lowest();
    double high = std::numeric_limits<double>::max();

    bool matches(std::string_view name) const;
    bool ranged() const {
        return low != std::numeric_limits<double>::lowest() || high != std::numeric_limits<double>::max();
    }
    // "0.1 to 3600".
    std::string range() const;
};

// The keys as the manual lists them, table by table in the order each table first comes.
std::string describeSettings(std::span<const SettingKey> keys);

// Compiled-in defaults overridden by a TOML file. Keys are dotted paths ("news.server").
class Settings {
public:
    // A settings file is a handful of lines; anything much larger is refused unread.
    static constexpr std::size_t kMaxFileBytes = 16 * 1024;
    // Tables nest at most this deep ("[a.b.c]" is three levels).
    static constexpr int kMaxDepth = 16;

    // Loads overrides; false with `error` set (naming the line and column of a parse error)
    // when the file is unreadable or not TOML. Nothing is taken from a file that fails.
    bool loadFile(const std::string& path, std::string& error);
    bool loadString(std::string_view toml, std::string& error);
    // Warns once per key about keys nobody reads, values of the wrong kind and numbers outside
    // their key's range, and drops them, so that the compiled-in default holds.
    void checkKeys(std::span<const SettingKey> known);

    // A value set in code is read as whatever kind is asked for ("true" or "1" for a switch).
    void set(std::string key, std::string value) {
        values_[std::move(key)] = {std::move(value), SettingType::String, false};
    }
    bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
    // A value of another kind than asked for warns once and gives the fallback.
    std::string getString(std::string_view key, std::string_view fallback) const;
    double getNumber(std::string_view key, double fallback) const;
    bool getBool(std::string_view key, bool fallback) const;

    static const char* typeName(SettingType type);

private:
    struct Value {
        std::string text;
        SettingType type = SettingType::String;
        bool typed = true; // read from a file, where the kind is part of the value
    };
    const Value* typed(std::string_view key, SettingType type) const;
    void warnKind(std::string_view key, SettingType expected) const;

    std::map<std::string, Value, std::less<>> values_;
    mutable std::set<std::string, std::less<>> warned_;
};

} // namespace eng
