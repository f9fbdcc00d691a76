/*
 * Stands in for the ad network and the consent SDK by accepting calls and reporting that there is
 * nothing to show. The only state that callers can see change is whether initialization and the
 * consent update have happened.
 */
#pragma once
// Ad and consent services for a platform without an ad network: nothing loads, nothing shows,
// and the consent check answers at once that no dialog is due.
#include <memory>

#include "engine/device/ad_network.h"
#include "engine/device/consent.h"

namespace eng {

// Listeners are not stored, so no ad callback ever arrives. Code that waits for one has to look at
// the result of show or isLoaded.
class NullAdNetwork : public AdNetwork {
public:
    void disableLocationPermissionCheck() override {}
    void disableWriteExternalStoragePermissionCheck() override {}
    void setSmartBanners(bool) override {}
    void setBannerAnimation(bool) override {}
    void setTabletBanners(bool) override {}
    void setBannerBackground(bool) override {}
    void muteVideosIfCallsMuted(bool) override {}
    void setAutoCache(int, bool) override {}
    void setUseSafeArea(bool) override {}
    // Both overloads only set the flag; the key, the ad types and the consent are ignored.
    void initialize(const std::string&, int, const Consent&) override { initialized_ = true; }
    void initialize(const std::string&, int, bool) override { initialized_ = true; }
    bool initialized() const override { return initialized_; }
    void setBannerListener(BannerListener*) override {}
    void setInterstitialListener(InterstitialListener*) override {}
    void setRewardedVideoListener(RewardedVideoListener*) override {}
    bool show(int) override { return false; }
    void hide(int) override {}
    void cache(int) override {}
    bool isLoaded(int) const override { return false; }
    void showTestScreen() override {}
    int requests() const override { return 0; }

private:
    bool initialized_ = false;
};

class NullConsentManager : public ConsentManager {
public:
    // The update answers between frames: zone none, no consent given.
    void requestConsentInfoUpdate(const std::string& appKey, ConsentInfoUpdateListener* listener) override;
    ConsentShouldShow shouldShowConsentDialog() const override {
        // Unknown until the update has answered, then False for good, since nothing resets
        // updated_.
        return updated_ ? ConsentShouldShow::False : ConsentShouldShow::Unknown;
    }
    ConsentZone consentZone() const override { return updated_ ? ConsentZone::None : ConsentZone::Unknown; }
    // Callers have to expect null here, even when they pass a listener.
    std::unique_ptr<ConsentForm> buildForm(ConsentFormListener*) override { return nullptr; }
    // Replacing the token expires the weak reference held by a waiting update, so its listener is
    // not called.
    void cancel() override { token_ = std::make_shared<int>(0); }

private:
    bool updated_ = false;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

} // namespace eng
