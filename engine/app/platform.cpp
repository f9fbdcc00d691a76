#include "engine/app/platform.h"

#include <SDL2/SDL.h>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/context.h"
#include "engine/core/log.h"

namespace eng {
namespace {
bool gHeadless = false;
std::string& saveFolderValue() {
    static std::string f;
    return f;
}
std::string homeFolder(const char* xdgVar, const char* fallback) {
    if (const char* x = std::getenv(xdgVar); x && *x) return x;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/" + fallback;
}
std::string withSlash(std::string s) {
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}
} // namespace

DeviceKind Platform::device() {
    if (!Context::exists()) return DeviceKind::Desktop;
    std::string d = settings().getString("platform.device", "desktop");
    if (d == "android") return DeviceKind::Android;
    if (d == "ios") return DeviceKind::IOS;
    return DeviceKind::Desktop;
}

bool Platform::headless() { return gHeadless; }
void Platform::setHeadless(bool h) { gHeadless = h; }

const std::string& Platform::saveFolder() {
    std::string& f = saveFolderValue();
    if (f.empty()) f = withSlash(homeFolder("XDG_DATA_HOME", ".local/share")) + "tollimere/";
    std::error_code ec;
    std::filesystem::create_directories(f, ec);
    return f;
}

void Platform::setSaveFolder(std::string folder) { saveFolderValue() = withSlash(std::move(folder)); }

std::string Platform::configFolder() { return withSlash(homeFolder("XDG_CONFIG_HOME", ".config")) + "tollimere/"; }

bool Platform::openUrl(const std::string& url) {
    if (gHeadless) {
        logLine("Open URL: " + url);
        return true;
    }
    // SDL hands the address to the desktop's opener without a shell.
    return SDL_OpenURL(url.c_str()) == 0;
}

} // namespace eng
