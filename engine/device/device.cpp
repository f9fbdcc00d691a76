#include "engine/device/device.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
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
// clang-format on

bool Device::interfacesUp() {
    return webOnline() != 0;
}
#else
bool Device::interfacesUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) ||
            !(i->ifa_flags & IFF_RUNNING))
            continue;
        const int family = i->ifa_addr->sa_family;
        up = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return up;
}
#endif

bool Device::connected() {
    if (Context::exists() && settings().has("platform.connected"))
        return settings().getBool("platform.connected", true);
    // Asking the system costs a netlink round trip, and callers ask every frame: the answer is
    // kept for a second, about as often as a phone reports a change of network.
    using Clock = std::chrono::steady_clock;
    static Clock::time_point askedAt;
    static bool asked = false, up = false;
    const Clock::time_point now = Clock::now();
    if (!asked || now - askedAt >= std::chrono::seconds(1)) {
        up = interfacesUp();
        askedAt = now;
        asked = true;
    }
    return up;
}

Locale Device::parseLocale(std::string_view name) {
    // language[_COUNTRY][.codeset][@modifier]
    name = name.substr(0, name.find_first_of(".@"));
    const std::size_t cut = name.find_first_of("_-");
    const std::string_view language = name.substr(0, cut);
    const std::string_view country =
        cut == std::string_view::npos ? std::string_view() : name.substr(cut + 1);
    if (!letters(language, 2, 3)) return {};
    if (cut != std::string_view::npos && !letters(country, 2, 2)) return {};
    return {cased(language, false), cased(country, true)};
}

Locale Device::environmentLocale() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return parseLocale(v);
    return {};
}

Locale Device::locale() {
    if (Context::exists() && settings().has("platform.locale"))
        return parseLocale(settings().getString("platform.locale", ""));
    return environmentLocale();
}

} // namespace eng
