#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/app/identity.h"
#include "engine/device/device.h"

namespace eng {

// Who we run as. A desktop by default; the settings can make it an emulated phone so that
// the phone-only paths can be played and tested here ("platform.device" = "android" | "ios"). A
// desktop's browser is "web", which plays as the desktop does.
struct Platform {
    static DeviceKind device();
    static bool isPhone() { return device() == DeviceKind::Android || device() == DeviceKind::IOS; }
    static bool isAndroid() { return device() == DeviceKind::Android; }
    static bool isIOS() { return device() == DeviceKind::IOS; }
    static bool headless();
    static void setHeadless(bool h);

    // The game's name and folders, as it handed them to the application.
    static const AppIdentity& identity();
    // Adopts them, with the interface font, and the data folder or font that the game's
    // environment variables name in their place.
    static void setIdentity(AppIdentity identity);

    // The folder for the game's own files, ending in "/"; created on first use. Set to none, it is
    // the default again: $XDG_DATA_HOME/<save folder name>/.
    static const std::string& saveFolder();
    // Why the save folder cannot be made; empty when it is there.
    static const std::string& saveFolderProblem();
    static void setSaveFolder(std::string folder);
    // The user's config folder for the settings file ($XDG_CONFIG_HOME/<config folder name>/).
    static std::string configFolder();

    // Opens a link in the user's browser or store, if Links allows it; false when refused or
    // nothing could open it.
    static bool openUrl(const std::string& url);
    // What opens links: the window's driver. Without one (headless) a link is only logged.
    static void setUrlOpener(std::function<bool(const std::string&)> opener);
};

} // namespace eng
