#include "engine/app/web_device.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/device/haptics.h"
#include "engine/device/links.h"

namespace eng {
namespace {

// clang-format off
// A page may vibrate only once the player has touched it: before that the browser refuses, and
// says so in the console. A browser without the call (Safari) feels nothing.
EM_JS(void, webVibrate, (int milliseconds), {
    if (typeof navigator.vibrate !== "function") return;
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
    try { navigator.vibrate(milliseconds); } catch (e) {}
});

// The browser's answer now, and each change as it comes.
EM_JS(int, webListenConnectivity, (), {
    const tell = () => _webConnectivityChanged(navigator.onLine ? 1 : 0);
    Module.webConnectivity = tell;
    window.addEventListener("online", tell);
    window.addEventListener("offline", tell);
    return navigator.onLine ? 1 : 0;
});

EM_JS(void, webUnlistenConnectivity, (), {
    const tell = Module.webConnectivity;
    if (!tell) return;
    window.removeEventListener("online", tell);
    window.removeEventListener("offline", tell);
    Module.webConnectivity = null;
});
// clang-format on

// A phone's impact is a tap, not a buzz: a pulse of a few tens of milliseconds, longer the
// stronger it is.
class Vibration : public HapticsBackend {
public:
    void rumble(float strength, int) override {
        webVibrate(static_cast<int>(std::lround(std::clamp(strength, 0.0f, 1.0f) * 40.0f)));
    }
};

bool gOnline = true;

} // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void webConnectivityChanged(int online) {
    const bool up = online != 0;
    Device::reportConnectivity(up);
    if (up == gOnline) return;
    gOnline = up;
    logLine(up ? "The browser is online again"
               : "The browser is offline: the game plays on without its network");
}
}

void installWebDevice() {
    haptics().setBackend(std::make_unique<Vibration>());
    gOnline = webListenConnectivity() != 0;
    Device::reportConnectivity(gOnline);
    if (!gOnline) logLine("The browser is offline: the game plays on without its network");
    Links::setPhoneStoreApp(false);
}

void removeWebDevice() {
    webUnlistenConnectivity();
    Device::forgetReportedConnectivity();
    if (Context::exists()) haptics().setBackend(nullptr);
}

} // namespace eng
