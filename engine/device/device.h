#pragma once
#include <string>
#include <string_view>

namespace eng {

// Web: a desktop's browser, which plays as the desktop does.
enum class DeviceKind { Desktop, Android, IOS, Web };

// A language and a country as the machine reports them ("pt", "PT"); both empty when it
// reports none.
struct Locale {
    std::string language, country;
    bool operator==(const Locale&) const = default;
};

// What machine the game runs on. Every answer comes from the real machine at once, and a
// setting may override it so that tests and the emulated phones can choose.
struct Device {
    // "platform.device" = desktop | android | ios | web.
    static DeviceKind kind();
    static const char* kindName(DeviceKind k);

    // A network interface other than loopback is up with an address (in a browser: it says it is
    // online); "platform.connected" forces the answer. Never waits on the network.
    static bool connected();
    static bool interfacesUp();

    // "platform.locale" when set, else the environment (LC_ALL, LC_MESSAGES, LANG).
    static Locale locale();
    static Locale environmentLocale();
    // "pt_PT.UTF-8" -> pt, PT; "de_DE@euro" -> de, DE; "C", "POSIX", "" and anything that is
    // not a locale name -> none.
    static Locale parseLocale(std::string_view name);
};

} // namespace eng
