#pragma once
// Consent, banner, interstitials and rewarded videos. Without an ad network on this platform
// no ad is ever shown: mNoAds answers true and nothing is loaded.
#include "engine/core/object.h"

class clAdManager : public eng::Component {
public:
    struct stRequest {
        bool pBanner = false;
        bool pInterstitial = false;
        bool pVideoReward = false;
    };
    stRequest pRequest;

    // Begins the consent flow after the boot.
    virtual void mStart() {}
    // Counts a finished run and decides whether an interstitial is due.
    virtual void mAvaliate() {
        pRequest.pInterstitial = false;
        pRequest.pVideoReward = false;
    }
    virtual bool mNoAds() { return true; }
    virtual bool mIsInterstitialLoaded() { return false; }
    virtual void mShowInterstitial() {}
};
