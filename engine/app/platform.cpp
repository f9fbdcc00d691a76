/*
 * Keeps the process-wide answers to who the game is, where its files go and how links open. The
 * values live in function-local statics, built on first use, and the Platform methods read and
 * replace them. setIdentity() belongs before the first saveFolder() call, because the default save
 * path is worked out once from the identity and then kept.
 */
#include "engine/app/platform.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/device/links.h"
#include "engine/render/font.h"
#include "engine/render/glyph_fallback.h"

namespace eng {
namespace {
bool gHeadless = false;
AppIdentity& identityValue() {
    static AppIdentity id;
    return id;
}
std::string& saveFolderValue() {
    static std::string f;
    return f;
}
std::function<bool(const std::string&)>& urlOpener() {
    static std::function<bool(const std::string&)> open;
    return open;
}
std::string& saveFolderProblemValue() {
    static std::string p;
    return p;
}
// An XDG variable set to nothing counts as unset. With HOME=/home/me the save default is
// /home/me/.local/share; without HOME the path starts at the current folder.
std::string homeFolder(const char* xdgVar, const char* fallback) {
    if (const char* x = std::getenv(xdgVar); x && *x) return x;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/" + fallback;
}
// The value of a variable the game named; none when it named none or the variable is unset.
const char* fromEnvironment(const std::string& variable) {
    return variable.empty() ? nullptr : std::getenv(variable.c_str());
}
std::string withSlash(std::string s) {
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}
} // namespace

DeviceKind Platform::device() {
    return Device::kind();
}

bool Platform::headless() {
    return gHeadless;
}
void Platform::setHeadless(bool h) {
    gHeadless = h;
}

const AppIdentity& Platform::identity() {
    return identityValue();
}
void Platform::setIdentity(AppIdentity identity) {
    AppIdentity& id = identityValue();
    id = std::move(identity);
    // Without the variable the data root is left as it was, whereas the font below falls back to
    // the identity's own file.
    if (const char* data = fromEnvironment(id.dataFolderVariable)) Resources::setDataRoot(data);
    setGlyphFallbackFiles(id.fontFallbackFiles);
    const char* font = fromEnvironment(id.fontVariable);
    Font::setDefaultFile(font ? font : id.fontFile);
}

const std::string& Platform::saveFolder() {
    std::string& f = saveFolderValue();
    if (f.empty())
        f = withSlash(homeFolder("XDG_DATA_HOME", ".local/share")) + withSlash(identity().saveFolderName);
    // Runs on every call, not just the first, so a folder removed during the run is made again. A
    // folder that already exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(f, ec);
    // Said once, with the real cause (a read-only disk, a file in the way): the saves that
    // follow can only report the missing folder.
    std::string& problem = saveFolderProblemValue();
    const std::string now = ec ? "cannot create the save folder " + f + ": " + ec.message() : std::string();
    // Logs only when the outcome changes: repeated failures with the same cause stay quiet, and a
    // later success clears the problem.
    if (now != problem) {
        problem = now;
        if (!now.empty()) logLine("WARNING: " + now + "; progress will not be kept");
    }
    return f;
}

// Tells how the latest saveFolder() call went; it doesn't try the folder itself, so it is empty
// before the first call.
const std::string& Platform::saveFolderProblem() {
    return saveFolderProblemValue();
}

void Platform::setSaveFolder(std::string folder) {
    // Empty has to stay empty, since withSlash() would make it "/" and saveFolder() takes empty as
    // the sign to work out the default.
    saveFolderValue() =
        folder.empty() ? std::string() : withSlash(std::move(folder)); // none: the default again
}

std::string Platform::configFolder() {
    return withSlash(homeFolder("XDG_CONFIG_HOME", ".config")) + withSlash(identity().configFolderName);
}

bool Platform::openUrl(const std::string& url) {
    return Links::open(url, [](const std::string& target) {
        // A link that is only logged still counts as opened, so callers go on as they would with a
        // browser.
        if (gHeadless || !urlOpener()) {
            logLine("Open URL: " + target);
            return true;
        }
        return urlOpener()(target);
    });
}

void Platform::setUrlOpener(std::function<bool(const std::string&)> opener) {
    urlOpener() = std::move(opener);
}

} // namespace eng
