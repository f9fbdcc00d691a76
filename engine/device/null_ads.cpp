/*
 * Answers consent requests without asking anyone: zone None and status Unknown, sent through the
 * scheduler with zero delay. Also maps the consent enums to fixed names.
 */
#include "engine/device/null_ads.h"

#include "engine/core/context.h"

namespace eng {

void NullConsentManager::requestConsentInfoUpdate(const std::string&, ConsentInfoUpdateListener* listener) {
    // The callback tests this weak token before touching `this`, so releasing or replacing token_
    // drops a pending answer. A null listener leaves updated_ unset.
    std::weak_ptr<int> alive = token_;
    scheduler().invoke(nullptr, 0.0f, [this, alive, listener] {
        if (alive.expired() || !listener) return;
        updated_ = true;
        listener->onConsentInfoUpdated(Consent{ConsentZone::None, ConsentStatus::Unknown});
    });
}

const char* consentStatusName(ConsentStatus s) {
    switch (s) {
    case ConsentStatus::NonPersonalized:
        return "NON_PERSONALIZED";
    case ConsentStatus::PartlyPersonalized:
        return "PARTLY_PERSONALIZED";
    case ConsentStatus::Personalized:
        return "PERSONALIZED";
    default:
        return "UNKNOWN";
    }
}

const char* consentShouldShowName(ConsentShouldShow s) {
    switch (s) {
    case ConsentShouldShow::True:
        return "TRUE";
    case ConsentShouldShow::False:
        return "FALSE";
    default:
        return "UNKNOWN";
    }
}

} // namespace eng
