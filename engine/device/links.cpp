/*
 * Decides whether an address may be opened, rewrites market addresses where no store app takes
 * them, and passes the result to the caller's opener. The store prefix, the store app flag and the
 * list of opened addresses are function-local statics, so they are shared by the whole process and
 * last until changed or forgotten.
 */
#include "engine/device/links.h"

#include <cctype>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/device/device.h"

namespace eng {
namespace {

std::string& storeWeb() {
    static std::string s;
    return s;
}
bool& phoneStoreApp() {
    static bool present = true;
    return present;
}
std::vector<std::string>& record() {
    static std::vector<std::string> r;
    return r;
}

std::string schemeOf(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos) return {};
    std::string s = url.substr(0, colon);
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "market://details?id=X" on a machine without the store app: the store's web page of X.
std::string storeWebPage(const std::string& url) {
    static constexpr std::string_view details = "market://details?id=";
    const std::string prefix =
        Context::exists() ? settings().getString("store.web_address", storeWeb()) : storeWeb();
    if (prefix.empty() || url.compare(0, details.size(), details) != 0) return {};
    return prefix + url.substr(details.size());
}

} // namespace

bool Links::allowed(const std::string& url) {
    const std::string s = schemeOf(url);
    if (s != "http" && s != "https" && s != "market") return false;
    // Nothing but a printable address: no spaces or control characters for the opener to misread.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7F) return false;
    return url.size() > s.size() + 3 && url.compare(s.size(), 3, "://") == 0;
}

bool Links::open(const std::string& url, const Opener& opener) {
    if (!allowed(url)) {
        logLine("WARNING: not opening \"" + url + "\": only http, https and market addresses open");
        return false;
    }
    std::string target = url;
    const DeviceKind kind = Device::kind();
    // The flag alone is not enough: a desktop takes the web page whatever the flag says.
    const bool storeApp = phoneStoreApp() && (kind == DeviceKind::Android || kind == DeviceKind::IOS);
    if (schemeOf(url) == "market" && !storeApp) {
        target = storeWebPage(url);
        if (target.empty()) {
            logLine("WARNING: not opening \"" + url + "\": no store web address for it");
            return false;
        }
        // The web page comes from a setting: it is checked like any address, and is a web page.
        const std::string s = schemeOf(target);
        if (!allowed(target) || (s != "http" && s != "https")) {
            logLine("WARNING: not opening \"" + target +
                    "\" (from store.web_address): only http and https store pages open");
            return false;
        }
    }
    // Recorded before the opener runs, so an address the opener fails on is listed too; refused
    // ones returned earlier and are not.
    record().push_back(target);
    return opener(target);
}

void Links::setStoreWebAddress(std::string prefix) {
    storeWeb() = std::move(prefix);
}
void Links::setPhoneStoreApp(bool present) {
    phoneStoreApp() = present;
}
// A reference to the live list: later calls of open and forget change what the caller sees.
const std::vector<std::string>& Links::opened() {
    return record();
}
void Links::forget() {
    record().clear();
}

} // namespace eng
