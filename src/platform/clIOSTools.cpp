#include "platform/clIOSTools.h"

#include "engine/app/platform.h"
#include "engine/device/device.h"
#include "engine/device/haptics.h"

bool clIOSTools::mGetNetworkAvailability() {
    return eng::Platform::isIOS() ? eng::Device::connected() : true;
}

std::string clIOSTools::mGetCountryCode() {
    return eng::Platform::isIOS() ? eng::Device::locale().country : std::string();
}

std::string clIOSTools::mGetLanguageCode() {
    return eng::Platform::isIOS() ? eng::Device::locale().language : std::string();
}

void clIOSTools::mAddNotification(const std::string& aTitle, const std::string& aBody,
                                  const std::string& aCancelLabel, const std::string& aFirstLabel,
                                  const std::string& aSecondLabel) {
    // Local notifications belong to a phone's own scheduler; this game posts none.
    (void)aTitle, (void)aBody, (void)aCancelLabel, (void)aFirstLabel, (void)aSecondLabel;
}

void clIOSTools::Impact(ImpactFeedback feedback) {
    if (eng::Platform::isAndroid()) return; // the Android game has no haptics of its own
    eng::haptics().impact(static_cast<eng::ImpactStrength>(feedback));
}
