/*
 * Flattens a TOML text into a map from dotted paths to text tagged with its kind, tests that map
 * against a list of known keys, and turns the text back into strings, numbers and switches when
 * asked. Loads merge into one map, so a later load replaces an earlier value key by key. checkKeys
 * sees just what the map holds when it is called, so it belongs after the loads. The getters test
 * the kind again but not the range, which checkKeys alone enforces.
 */
#include "engine/core/settings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <toml++/toml.h>
#include <utility>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace eng {
namespace {

std::string where(const toml::source_region& r) {
    return "line " + std::to_string(r.begin.line) + ", column " + std::to_string(r.begin.column);
}

// What a value no setting takes is: a list, a date or a time.
const char* kindOf(const toml::node& v) {
    if (v.is_array()) return "a list";
    if (v.is_date()) return "a date";
    if (v.is_time()) return "a time";
    // loadString has already taken out tables, strings, booleans and numbers, so what fails the
    // three tests above is a date-time.
    return "a date and time";
}

// The file's text of a number (a float as printed, "inf" and "nan" among them) within the key's bounds.
bool inRange(const SettingKey& k, const std::string& text) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && v >= k.low && v <= k.high; // false for NaN
}

} // namespace

const char* Settings::typeName(SettingType type) {
    switch (type) {
    case SettingType::String:
        return "a text in quotes";
    case SettingType::Bool:
        return "true or false";
    case SettingType::Number:
        return "a number";
    }
    return "";
}

bool Settings::loadString(std::string_view text, std::string& error) {
    if (text.size() > kMaxFileBytes) {
        error = std::to_string(text.size()) + " bytes, more than the " + std::to_string(kMaxFileBytes) +
                " a settings file may hold";
        return false;
    }
    toml::table root;
    try {
        root = toml::parse(text);
    } catch (const toml::parse_error& e) {
        error = where(e.source()) + ": " + std::string(e.description());
        return false;
    }
    // Walks the tables with a list of its own instead of recursing, so a file of thousands of
    // nested headers cannot exhaust the stack.
    std::map<std::string, Value, std::less<>> read;
    // A table still to be walked. It points into `root`, which outlives the loop; `prefix` is its
    // dotted path and `depth` its level, 0 for the root.
    struct Pending {
        const toml::table* table;
        std::string prefix;
        int depth;
    };
    std::vector<Pending> todo{{&root, "", 0}};
    while (!todo.empty()) {
        // Moved out before the pop, because a push_back below may reallocate the list while this
        // table is still being walked.
        Pending p = std::move(todo.back());
        todo.pop_back();
        for (auto&& [k, v] : *p.table) {
            std::string key = p.prefix.empty() ? std::string(k.str()) : p.prefix + "." + std::string(k.str());
            if (const toml::table* sub = v.as_table()) {
                // The header [a.b.c] queues a, b and c at depths 1, 2 and 3. With a limit of 16, a
                // table found inside one at depth 16 is refused.
                if (p.depth >= kMaxDepth) {
                    error = where(v.source()) + ": tables nest deeper than " + std::to_string(kMaxDepth) +
                            " levels";
                    return false;
                }
                todo.push_back({sub, std::move(key), p.depth + 1});
            } else if (v.is_string()) {
                read[key] = {*v.value<std::string>(), SettingType::String};
            } else if (v.is_boolean()) {
                read[key] = {*v.value<bool>() ? "true" : "false", SettingType::Bool};
            } else if (v.is_integer()) {
                read[key] = {std::to_string(*v.value<std::int64_t>()), SettingType::Number};
            } else if (v.is_floating_point()) {
                std::ostringstream o;
                // 17 significant digits bring back the same double: 0.1 is kept as
                // 0.10000000000000001, which strtod reads as 0.1 again.
                o.precision(17);
                o << *v.value<double>();
                read[key] = {o.str(), SettingType::Number};
            } else {
                logLine("WARNING: setting " + key + " (" + where(v.source()) + ") holds " + kindOf(v) +
                        ", which no setting takes; it is ignored");
            }
        }
    }
    // Merged once the whole text has been walked, so that the early returns above leave values_ as
    // it was.
    for (auto& [k, v] : read)
        values_[k] = std::move(v);
    return true;
}

bool Settings::loadFile(const std::string& path, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!readFileLimited(path, kMaxFileBytes, bytes, error)) return false;
    if (!loadString(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error)) {
        // loadString knows the text but not where it came from, so the path is put in front here.
        error = path + ": " + error;
        return false;
    }
    return true;
}

std::string SettingKey::range() const {
    const auto text = [](double v) {
        char b[32];
        // A whole number avoids %g, which would print 1000000 as 1e+06; 0.1 fails this test and
        // takes %g.
        if (v == static_cast<double>(static_cast<long long>(v)))
            std::snprintf(b, sizeof b, "%lld", static_cast<long long>(v));
        else
            std::snprintf(b, sizeof b, "%g", v);
        return std::string(b);
    };
    return text(low) + " to " + text(high);
}

bool SettingKey::matches(std::string_view name) const {
    // For "store.sku.<name>" the ".<" is at 9, so the first 10 characters, "store.sku.", must
    // agree and at least one more must follow: "store.sku.coins" matches, "store.sku." alone does
    // not.
    const std::size_t family = key.find(".<");
    if (family == std::string_view::npos) return name == key;
    return name.size() > family + 1 && name.substr(0, family + 1) == key.substr(0, family + 1);
}

std::string describeSettings(std::span<const SettingKey> keys) {
    // A key without a dot is its own table and its own leaf.
    const auto table = [](std::string_view key) { return key.substr(0, key.find('.')); };
    const auto leaf = [](std::string_view key) {
        const std::size_t dot = key.find('.');
        return dot == std::string_view::npos ? key : key.substr(dot + 1);
    };
    const auto kind = [](SettingType t) {
        return t == SettingType::Bool ? "true|false" : t == SettingType::Number ? "number" : "text";
    };
    std::size_t width = 0;
    std::vector<std::string_view> tables;
    for (const SettingKey& k : keys) {
        width = std::max(width, leaf(k.key).size());
        if (std::find(tables.begin(), tables.end(), table(k.key)) == tables.end())
            tables.push_back(table(k.key));
    }
    std::ostringstream out;
    for (std::string_view t : tables) {
        out << "    [" << t << "]\n";
        for (const SettingKey& k : keys) {
            if (table(k.key) != t) continue;
            const std::string_view name = leaf(k.key);
            // Neither padding count may go below zero, as it is unsigned: `width` is the longest
            // leaf, and the longest kind, "true|false", takes 10 of its 12 columns. A longer kind
            // name needs a wider column.
            out << "      " << name << std::string(width + 2 - name.size(), ' ') << kind(k.type)
                << std::string(12 - std::string_view(kind(k.type)).size(), ' ') << k.what;
            if (k.type == SettingType::Number && k.ranged()) out << "; " << k.range();
            out << '\n';
        }
    }
    return out.str();
}

void Settings::checkKeys(std::span<const SettingKey> known) {
    for (auto it = values_.begin(); it != values_.end();) {
        // The search does not stop at a match, so the last one in the list wins: an exact key
        // overrides its family only when listed after it.
        const SettingKey* k = nullptr;
        for (const SettingKey& c : known)
            if (c.matches(it->first)) k = &c;
        if (!k) {
            if (warned_.insert(it->first).second)
                logLine("WARNING: setting " + it->first + " is not one the game reads; it is ignored");
            // The warning comes first because it reads the key that erase destroys. erase returns
            // the next entry, so the iterator is stepped by hand only for entries that stay.
            it = values_.erase(it);
        } else if (it->second.typed && k->type != it->second.type) {
            warnKind(it->first, k->type);
            it = values_.erase(it);
        } else if (it->second.typed && k->type == SettingType::Number && !inRange(*k, it->second.text)) {
            if (warned_.insert(it->first).second)
                logLine("WARNING: setting " + it->first + " should be a number from " + k->range() +
                        "; the default is kept");
            it = values_.erase(it);
        } else {
            // Values set in code also end up here if their key is known: they skip the kind and
            // range tests.
            ++it;
        }
    }
}

// The value is not shown: a key such as the ad network's may hold a secret.
void Settings::warnKind(std::string_view key, SettingType expected) const {
    // insert reports true the first time only, and checkKeys uses the same set, so a key it has
    // warned about stays silent here.
    if (warned_.insert(std::string(key)).second)
        logLine("WARNING: setting " + std::string(key) + " should be " + typeName(expected) +
                "; the default is kept");
}

// Null stands for an absent key and for one of the wrong kind alike, which leaves the getters one
// fallback path. The pointer aims into values_ and holds until that entry is erased.
const Settings::Value* Settings::typed(std::string_view key, SettingType type) const {
    auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    if (it->second.type == type || !it->second.typed) return &it->second;
    warnKind(key, type);
    return nullptr;
}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
    const Value* v = typed(key, SettingType::String);
    return v ? v->text : std::string(fallback);
}

double Settings::getNumber(std::string_view key, double fallback) const {
    const Value* v = typed(key, SettingType::Number);
    if (!v) return fallback;
    char* end = nullptr;
    // Text set in code need not be a number: "12px" stops at the p and gives the fallback.
    const double d = std::strtod(v->text.c_str(), &end);
    return end && *end == '\0' ? d : fallback;
}

bool Settings::getBool(std::string_view key, bool fallback) const {
    const Value* v = typed(key, SettingType::Bool);
    // Other text set in code, such as "yes", reads as false and not as the fallback.
    return v ? v->text == "true" || v->text == "1" : fallback;
}

} // namespace eng
