#pragma once
#include <string>

namespace eng {

enum class DeviceKind { Desktop, Android, IOS };

// Who we run as. A desktop by default; the settings can make it an emulated phone so that
// the phone-only paths can be played and tested here ("platform.device" = "android" | "ios").
struct Platform {
    static DeviceKind device();
    static bool isPhone() { return device() != DeviceKind::Desktop; }
    static bool isAndroid() { return device() == DeviceKind::Android; }
    static bool isIOS() { return device() == DeviceKind::IOS; }
    static bool headless();
    static void setHeadless(bool h);

    // The folder for the game's own files, ending in "/"; created on first use.
    static const std::string& saveFolder();
    static void setSaveFolder(std::string folder);
    // The user's config folder for the settings file ($XDG_CONFIG_HOME/tollimere/).
    static std::string configFolder();

    // Opens a link in the user's browser or store; false when nothing could open it.
    static bool openUrl(const std::string& url);
};

} // namespace eng
