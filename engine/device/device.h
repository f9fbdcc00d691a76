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

// The edges of the screen a phone keeps for itself (a notch, rounded corners, the home
// indicator), as far as they reach over the game's screen, in its virtual pixels.
struct Insets {
    float top = 0, right = 0, bottom = 0, left = 0;
    bool operator==(const Insets&) const = default;
};

// What machine the game runs on. Every answer comes from the real machine at once, and a
// setting may override it so that tests and the emulated phones can choose.
struct Device {
    // "platform.device" = desktop | android | ios | web.
    static DeviceKind kind();
    static const char* kindName(DeviceKind k);

    // A network interface other than loopback is up with an address, or what the platform last
    // reported (a browser's online and offline events); "platform.connected" forces the answer.
    // Never waits on the network.
    static bool connected();
    static bool interfacesUp();
    // A platform that says when the network comes and goes hands each change here; connected()
    // answers it from then on, at once.
    static void reportConnectivity(bool up);
    static void forgetReportedConnectivity();

    // What the platform reported, else an emulated phone's: its home indicator, 12 pixels high.
    static Insets safeArea();
    static void reportSafeArea(Insets insets);

    // "platform.locale" when set, else the machine's: a browser's language in a page, else the
    // environment (LC_ALL, LC_MESSAGES, LANG).
    static Locale locale();
    static Locale environmentLocale();
    // "pt_PT.UTF-8" -> pt, PT; "de_DE@euro" -> de, DE; a browser's language tags as well:
    // "de-DE" -> de, DE; "zh-Hans-CN" -> zh, CN; "es-419" -> es and no country. "C", "POSIX", ""
    // and anything that is not a locale name -> none.
    static Locale parseLocale(std::string_view name);
};

} // namespace eng
