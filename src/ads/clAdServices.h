#pragma once
// The ad network and consent services of this platform, made once: the local ad network on an
// emulated phone in a window, none on the desktop and headless; the setting "ads.network"
// ("local" or "none") chooses outright.
#include "engine/device/ad_network.h"
#include "engine/device/consent.h"

namespace eng {
class LocalAdNetwork;
}

class clAdServices {
public:
    static constexpr const char* cCONSENT_FILENAME = "consent.dat";
    static eng::AdNetwork& mAds();
    static eng::ConsentManager& mConsent();
    static eng::ConsentManager* mConsentIfMade();
    // The local network when it is the one in use (what is on screen, for the bot and tests).
    static eng::LocalAdNetwork* mLocal();
    // Forgets the services (a test's fresh world).
    static void mReset();
};
