#pragma once
// Brings the ad network up after the privacy-consent step, shows the bottom banner, decides after
// each finished run whether an interstitial is due, and turns the rewarded-video callbacks into
// notifications. The ad and consent services come from clAdServices (the platform's, or none).
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/device/ad_network.h"
#include "engine/device/consent.h"

class clAdManager : public eng::Component,
                    public eng::BannerListener,
                    public eng::InterstitialListener,
                    public eng::RewardedVideoListener,
                    public eng::ConsentInfoUpdateListener,
                    public eng::ConsentFormListener {
public:
    using tTime = std::chrono::system_clock::time_point;

    enum class enPrgCtrl : std::int32_t { Null = 0, RequestConsentStatus = 1, ShowConsent = 2, Process = 3 };
    enum class enVideoRewardStatus : std::int32_t { Null = 0, Shown = 1, Closed = 2, Finished = 3 };
    enum class enTrackingAuthorization : std::int32_t {
        NotDetermined = 0,
        Restricted = 1,
        Denied = 2,
        Authorized = 3
    };

    struct stCounter {
        std::int32_t pBanner = 0;
        std::int32_t pInterstitial = 0;
        std::int32_t pVideoReward = 0;
    };
    struct stTimeSpan {
        tTime pInterstitial{};
        tTime pReward{};
    };
    struct stRequest {
        bool pBanner = false;
        bool pInterstitial = false;
        bool pVideoReward = false;
    };

    static constexpr bool cENABLED = true;
    static constexpr std::int32_t cREQUEST_COUNT_BANNER = 1;
    static constexpr std::int32_t cREQUEST_COUNT_INTER = 3;
    static constexpr std::int32_t cREQUEST_COUNT_VIDEO_REWARD = 2;
    static constexpr float cREQUEST_TIME_INTERSTITIAL = 45.0f;
    static constexpr float cREQUEST_TIME_REWARD = 60.0f;
    // The ad types given at initialisation: interstitial, banner and rewarded video.
    static constexpr int cAD_TYPES_ALL =
        eng::AdType::RewardedVideo + eng::AdType::Banner + eng::AdType::Interstitial;

    enPrgCtrl pPrgCtrl = enPrgCtrl::Null;
    bool pFirstRun = false;
    stCounter pCounter;
    stTimeSpan pTimeSpan;
    enVideoRewardStatus pVideoRewardStatus = enVideoRewardStatus::Null;
    bool pInitialized = false;
    stRequest pRequest;

    // The application key from the setting "ads.app_key"; empty when it is malformed.
    const std::string& appKey() const { return pAppKey; }

    void awake() override;
    void onDestroy() override;

    // The end-of-run calls are virtual so that a test can stand in for the ad network.
    void mStart();
    void mInitialize();
    void mInitWithConsent(bool isConsent);
    virtual void mAvaliate();
    void mShowBanner();
    void mHideBanner();
    bool mIsBannerLoaded();
    void mRequestInterstitial();
    virtual bool mIsInterstitialLoaded();
    virtual void mShowInterstitial();
    void mRequestVideoReward();
    bool mIsVideoRewardLoaded();
    void mShowVideoReward();
    void mShowTestScreen();
    virtual bool mNoAds();

    // The tracking-authorization answer (iOS); the other platforms never send one.
    void mTrackingAuthorization(enTrackingAuthorization aAnswer);
    void mOnStoragePermission(int aResult);
    void mOnCoarseLocationPermission(int aResult);

    // Banner callbacks: nothing to do.
    void onBannerLoaded(int, bool) override {}
    void onBannerFailedToLoad() override {}
    void onBannerShown() override {}
    void onBannerClicked() override {}
    void onBannerExpired() override {}
    // Interstitial callbacks.
    void onInterstitialLoaded(bool aPrecache) override;
    void onInterstitialFailedToLoad() override;
    void onInterstitialShown() override;
    void onInterstitialShowFailed() override;
    void onInterstitialClosed() override;
    void onInterstitialClicked() override;
    void onInterstitialExpired() override;
    // Rewarded-video callbacks.
    void onRewardedVideoLoaded(bool aPrecache) override;
    void onRewardedVideoFailedToLoad() override;
    void onRewardedVideoShowFailed() override {}
    void onRewardedVideoShown() override;
    void onRewardedVideoFinished(double aAmount, const std::string& aName) override;
    void onRewardedVideoClosed(bool aFinished) override;
    void onRewardedVideoExpired() override {}
    void onRewardedVideoClicked() override {}
    // Consent callbacks.
    void onConsentInfoUpdated(const eng::Consent& aConsent) override;
    void onFailedToUpdateConsentInfo(const eng::ConsentError* aError) override;
    void onConsentFormLoaded() override;
    void onConsentFormError(const eng::ConsentError& aError) override;
    void onConsentFormOpened() override;
    void onConsentFormClosed(const eng::Consent& aConsent) override;

    // The device's clock as the ad manager reads it: the wall clock at start-up moved on by
    // the engine's unscaled time, so a fixed step drives the time rules in tests.
    static tTime mNow();

private:
    void mResetCounters() { pCounter.pInterstitial = 0; }
    void mRequestConsentInfoUpdate();
    void mShouldShowConsentDialog();
    void mLoadConsentForm();
    void mShowFormAsDialog();

    // The platform's ad network (the consent SDK's manager is clAdServices::mConsent()).
    static eng::AdNetwork& mAds();

    std::string pAppKey;
    std::unique_ptr<eng::ConsentForm> consentForm;
    std::optional<eng::Consent> currentConsent;
};
