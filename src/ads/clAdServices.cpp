/*
 * Chooses between the local ad services and the null ones, makes each on first use and hands it
 * out again afterwards. mUseLocal settles the choice once in gServices, and mAds and mConsent both
 * follow it, so network and consent manager are of the same kind. mLocal and mConsentIfMade only
 * look and create nothing, as tracing and teardown need.
 */
#include "ads/clAdServices.h"

#include <memory>

#include "ads/clAdArt.h"
#include "ads/clConsentDialog.h"
#include "engine/app/platform.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/device/local_ad_network.h"
#include "engine/device/local_consent.h"
#include "engine/device/null_ads.h"
#include "shared/clGameData.h"
#include "util/clAuxFunctions.h"

namespace {

struct stServices {
    std::unique_ptr<eng::NullAdNetwork> pNull;
    // Refers to a component on a scene object, unlike the owning pointers beside it; mAds makes a
    // new one whenever this yields null.
    eng::Ref<eng::LocalAdNetwork> pLocal;
    std::unique_ptr<eng::ConsentManager> pConsent;
    bool pChosen = false;
    bool pUseLocal = false;
};
stServices gServices;

// The setting is read once, and a later change has no effect until mReset clears pChosen.
bool mUseLocal() {
    if (!gServices.pChosen) {
        const std::string choice = eng::settings().getString("ads.network", "");
        if (choice == "local")
            gServices.pUseLocal = true;
        else if (choice == "none")
            gServices.pUseLocal = false;
        else {
            // A misspelt word is reported and then treated as if nothing had been set: the
            // platform rule below decides.
            if (!choice.empty())
                eng::logLine("WARNING: ads.network is \"" + choice + "\"; expected \"local\" or \"none\"");
            gServices.pUseLocal = eng::Platform::isPhone() && !eng::Platform::headless();
        }
        gServices.pChosen = true;
    }
    return gServices.pUseLocal;
}

// The player's privacy zone: the country's, unless the setting "ads.consent_zone" says.
eng::ConsentZone mZone() {
    const std::string zone = eng::settings().getString("ads.consent_zone", "auto");
    if (zone == "gdpr") return eng::ConsentZone::GDPR;
    if (zone == "ccpa") return eng::ConsentZone::CCPA;
    if (zone == "none") return eng::ConsentZone::None;
    if (zone != "auto")
        eng::logLine("WARNING: ads.consent_zone is \"" + zone + "\"; expected auto, gdpr, ccpa or none");
    // The country yields only GDPR or None; CCPA comes from the setting alone.
    return clGameData::pLocalization.pEurope ? eng::ConsentZone::GDPR : eng::ConsentZone::None;
}

} // namespace

// Stays null until mAds has been called, even when the local network is the chosen one.
eng::LocalAdNetwork* clAdServices::mLocal() {
    return gServices.pLocal.get();
}

eng::AdNetwork& clAdServices::mAds() {
    if (mUseLocal()) {
        if (eng::LocalAdNetwork* local = gServices.pLocal.get()) return *local;
        auto* local = eng::scene().createObject("AdNetwork")->addComponent<eng::LocalAdNetwork>();
        local->configure(eng::LocalAdConfig::fromSettings(eng::settings()), clAdArt::mCreatives());
        gServices.pLocal = eng::Ref<eng::LocalAdNetwork>(local);
        return *local;
    }
    if (!gServices.pNull) gServices.pNull = std::make_unique<eng::NullAdNetwork>();
    return *gServices.pNull;
}

eng::ConsentManager& clAdServices::mConsent() {
    if (!gServices.pConsent) {
        if (mUseLocal()) {
            eng::LocalConsentConfig c;
            c.file = clAuxFunctions::mGetApplicationSavePath() + cCONSENT_FILENAME;
            // The zone is fixed when the manager is made, so the localization data must be settled
            // before the first mConsent call.
            c.zone = mZone();
            c.dialog = &clConsentDialog::mPresent;
            c.updateError = static_cast<int>(eng::settings().getNumber("ads.consent_update_error", -1));
            c.formError = eng::settings().getBool("ads.consent_form_error", false);
            gServices.pConsent = std::make_unique<eng::LocalConsentManager>(std::move(c));
        } else {
            gServices.pConsent = std::make_unique<eng::NullConsentManager>();
        }
    }
    return *gServices.pConsent;
}

eng::ConsentManager* clAdServices::mConsentIfMade() {
    return gServices.pConsent.get();
}

// Destroys the owned services, so a reference obtained earlier from mConsent must not be used
// afterwards.
void clAdServices::mReset() {
    gServices = stServices();
}
