#pragma once
// An ad network as a phone's ad SDK offers it: banners, interstitials and rewarded videos that
// load in the background, and listeners that hear about them on the main thread between frames.
#include <string>

namespace eng {

struct Consent;

// The SDK's ad-type flags; they combine as bits.
namespace AdType {
constexpr int Interstitial = 3;
constexpr int Banner = 4;
constexpr int BannerBottom = 8;
constexpr int RewardedVideo = 128;
} // namespace AdType

class BannerListener {
public:
    virtual ~BannerListener() = default;
    virtual void onBannerLoaded(int height, bool precache) = 0;
    virtual void onBannerFailedToLoad() = 0;
    virtual void onBannerShown() = 0;
    virtual void onBannerClicked() = 0;
    virtual void onBannerExpired() = 0;
};

class InterstitialListener {
public:
    virtual ~InterstitialListener() = default;
    virtual void onInterstitialLoaded(bool precache) = 0;
    virtual void onInterstitialFailedToLoad() = 0;
    virtual void onInterstitialShown() = 0;
    virtual void onInterstitialShowFailed() = 0;
    virtual void onInterstitialClosed() = 0;
    virtual void onInterstitialClicked() = 0;
    virtual void onInterstitialExpired() = 0;
};

class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    virtual void onRewardedVideoLoaded(bool precache) = 0;
    virtual void onRewardedVideoFailedToLoad() = 0;
    virtual void onRewardedVideoShowFailed() = 0;
    virtual void onRewardedVideoShown() = 0;
    virtual void onRewardedVideoFinished(double amount, const std::string& name) = 0;
    virtual void onRewardedVideoClosed(bool finished) = 0;
    virtual void onRewardedVideoExpired() = 0;
    virtual void onRewardedVideoClicked() = 0;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // Options, set before initialising.
    virtual void disableLocationPermissionCheck() = 0;
    virtual void disableWriteExternalStoragePermissionCheck() = 0;
    virtual void setSmartBanners(bool on) = 0;
    virtual void setBannerAnimation(bool on) = 0;
    virtual void setTabletBanners(bool on) = 0;
    virtual void setBannerBackground(bool on) = 0;
    virtual void muteVideosIfCallsMuted(bool on) = 0;
    virtual void setAutoCache(int adTypes, bool on) = 0;
    virtual void setUseSafeArea(bool on) = 0;

    virtual void initialize(const std::string& appKey, int adTypes, const Consent& consent) = 0;
    virtual void initialize(const std::string& appKey, int adTypes, bool hasConsent) = 0;
    virtual bool initialized() const = 0;

    // Listeners are not owned; clear them (nullptr) before a listener goes away.
    virtual void setBannerListener(BannerListener* l) = 0;
    virtual void setInterstitialListener(InterstitialListener* l) = 0;
    virtual void setRewardedVideoListener(RewardedVideoListener* l) = 0;

    virtual bool show(int adTypes) = 0;
    virtual void hide(int adTypes) = 0;
    virtual void cache(int adTypes) = 0;
    virtual bool isLoaded(int adTypes) const = 0;
    virtual void showTestScreen() = 0;

    // Calls that reached the network since it was made (a null network counts none).
    virtual int requests() const = 0;
};

} // namespace eng
