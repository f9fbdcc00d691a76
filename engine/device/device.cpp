/*
 * Answers questions about the host machine: device kind, connectivity, safe area and locale. Where
 * a setting is consulted it comes first, then what the platform reported, then the system itself
 * or a default. Reports live in function-local statics shared by the whole process, so a report
 * changes later answers at once. The browser build and the native one supply their own
 * interfacesUp() and pageLocale(); the rest is common code.
 */
#include "engine/device/device.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <vector>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#endif

#include "engine/core/context.h"

namespace eng {
namespace {

// Both bounds are inclusive. The cast to unsigned char is needed because std::isalpha is undefined
// for a negative char, such as a byte of UTF-8 text can be.
bool letters(std::string_view s, std::size_t lo, std::size_t hi) {
    if (s.size() < lo || s.size() > hi) return false;
    for (char c : s)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string cased(std::string_view s, bool upper) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                    : std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

DeviceKind Device::kind() {
    // Settings are read only while a Context exists, so an early call gets Desktop.
    if (!Context::exists()) return DeviceKind::Desktop;
    const std::string d = settings().getString("platform.device", "desktop");
    if (d == "android") return DeviceKind::Android;
    if (d == "ios") return DeviceKind::IOS;
    if (d == "web") return DeviceKind::Web;
    return DeviceKind::Desktop;
}

const char* Device::kindName(DeviceKind k) {
    switch (k) {
    case DeviceKind::Android:
        return "android";
    case DeviceKind::IOS:
        return "ios";
    case DeviceKind::Web:
        return "web";
    default:
        return "desktop";
    }
}

#ifdef __EMSCRIPTEN__
// The browser's word for it; under node, an interface other than loopback.
// clang-format off
EM_JS(int, webOnline, (), {
    if (typeof navigator !== "undefined" && typeof navigator.onLine === "boolean") return navigator.onLine ? 1 : 0;
    if (typeof process === "object" && typeof require === "function") {
        const all = require("os").networkInterfaces();
        return Object.values(all).some(list => list.some(i => !i.internal)) ? 1 : 0;
    }
    return 0;
});

// A page's language ("de-DE"), or none outside a page (under node the environment says it, as on
// the command line). The C library's LANG comes from navigator.languages[0], which can differ.
EM_JS(char*, webLanguage, (), {
    if (typeof window !== "object" || typeof navigator !== "object" || typeof navigator.language !== "string") return 0;
    return allocateUTF8(navigator.language);
});
// clang-format on

bool Device::interfacesUp() {
    return webOnline() != 0;
}

namespace {
std::optional<Locale> pageLocale() {
    char* tag = webLanguage();
    if (!tag) return std::nullopt;
    // The locale holds its own strings, so the buffer that allocateUTF8 took from the heap can be
    // freed once the tag is parsed.
    Locale l = Device::parseLocale(tag);
    std::free(tag);
    return l;
}
} // namespace
#else
namespace {
std::optional<Locale> pageLocale() {
    return std::nullopt;
}
} // namespace

bool Device::interfacesUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        // An entry can come without an address, so ifa_addr is tested before the family is read
        // below.
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) ||
            !(i->ifa_flags & IFF_RUNNING))
            continue;
        const int family = i->ifa_addr->sa_family;
        // Link-layer entries do not count: an interface that runs but has no IP address leaves
        // this false and the search goes on.
        up = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return up;
}
#endif

namespace {
// Empty means nothing was reported, which differs from a report of false: the empty state lets
// connected() go on to ask the system.
std::optional<bool>& reported() {
    static std::optional<bool> up;
    return up;
}
} // namespace

void Device::reportConnectivity(bool up) {
    reported() = up;
}

void Device::forgetReportedConnectivity() {
    reported().reset();
}

bool Device::connected() {
    if (Context::exists() && settings().has("platform.connected"))
        return settings().getBool("platform.connected", true);
    if (reported()) return *reported();
    // Asking the system costs a netlink round trip, and callers ask every frame: the answer is
    // kept for a second, about as often as a phone reports a change of network.
    using Clock = std::chrono::steady_clock;
    static Clock::time_point askedAt;
    static bool asked = false, up = false;
    const Clock::time_point now = Clock::now();
    // The first call asks whatever the clock says. After an answer at 10.0 s, a call at 10.9 s
    // gets the kept one and a call at 11.0 s asks again.
    if (!asked || now - askedAt >= std::chrono::seconds(1)) {
        up = interfacesUp();
        askedAt = now;
        asked = true;
    }
    return up;
}

namespace {
std::optional<Insets>& reportedInsets() {
    static std::optional<Insets> insets;
    return insets;
}
} // namespace

Insets Device::safeArea() {
    // The 12 is the bottom edge, as Insets runs top, right, bottom, left. A report of all zeros
    // still counts as a report and replaces it.
    return reportedInsets() ? *reportedInsets() : Insets{0, 0, 12, 0};
}

void Device::reportSafeArea(Insets insets) {
    reportedInsets() = insets;
}

Locale Device::parseLocale(std::string_view name) {
    // language[_COUNTRY][.codeset][@modifier], or a language tag: language[-Script][-REGION][-more]
    name = name.substr(0, name.find_first_of(".@"));
    std::vector<std::string_view> parts;
    for (std::size_t at = 0;;) {
        const std::size_t cut = name.find_first_of("_-", at);
        // A count of npos takes the rest of the name. Even an empty name yields one empty part, so
        // parts[0] below exists.
        parts.push_back(name.substr(at, cut == std::string_view::npos ? cut : cut - at));
        if (cut == std::string_view::npos) break;
        at = cut + 1;
    }
    if (!letters(parts[0], 2, 3)) return {};
    std::size_t i = 1;
    if (i < parts.size() && letters(parts[i], 4, 4)) ++i; // the script: zh-Hans-CN
    std::string_view country;
    if (i < parts.size()) {
        const std::string_view region = parts[i++];
        const bool numeric = region.size() == 3 && std::all_of(region.begin(), region.end(), [](char c) {
                                 return std::isdigit(static_cast<unsigned char>(c)) != 0;
                             });
        if (letters(region, 2, 2))
            country = region;
        else if (!numeric) // es-419 names a part of the world, not a country
            return {};
    }
    // Variants and extensions (ca-ES-valencia, de-DE-u-co-phonebk) say nothing of the country.
    for (; i < parts.size(); ++i)
        if (parts[i].empty() || parts[i].size() > 8 ||
            !std::all_of(parts[i].begin(), parts[i].end(),
                         [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
            return {};
    // The parts are views into the caller's text; cased() copies them and settles the case, so
    // "PT_pt" gives pt, PT.
    return {cased(parts[0], false), cased(country, true)};
}

Locale Device::environmentLocale() {
    if (std::optional<Locale> page = pageLocale()) return *page;
    // The first variable that is set and not empty decides, even when it parses to none: LC_ALL=C
    // hides LANG=de_DE.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return parseLocale(v);
    return {};
}

Locale Device::locale() {
    // A setting that is present but does not parse gives no locale; the environment is not tried.
    if (Context::exists() && settings().has("platform.locale"))
        return parseLocale(settings().getString("platform.locale", ""));
    return environmentLocale();
}

} // namespace eng
