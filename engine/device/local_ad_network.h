#pragma once
// The ad network of the emulated phone. It behaves like a phone's ad SDK: ads load after a
// delay and may fail to fill, a loaded ad expires, auto-cache loads again after a show or an
// expiry, and ads are shown above everything: a banner on the bottom of the safe area, a
// full-screen interstitial that can be closed after a countdown, and a rewarded video that plays
// for a while and may be closed early. The creatives are the game's art, handed in at setup.
//
// It lives on a scene object of its own; callbacks reach the listeners between frames.
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "engine/core/object.h"
#include "engine/device/ad_network.h"
#include "engine/device/consent.h"
#include "engine/render/camera.h"

namespace eng {

class Settings;
class Texture;

struct AdCreatives {
    std::shared_ptr<Texture> banner;       // wide and low
    std::shared_ptr<Texture> interstitial; // portrait, full screen
    std::shared_ptr<Texture> rewarded;     // portrait, full screen; animated while it plays
    std::string headline;                  // drawn over the interstitial and the video
    std::string callToAction;
};

struct LocalAdConfig {
    float fill = 1.0f;        // share of loads that fill (0..1)
    float loadDelay = 1.5f;   // seconds a load takes
    float retryDelay = 10.0f; // seconds before auto-cache tries again after a failed load
    float expireAfter = 3600; // seconds a loaded ad stays valid
    int failNext = 0;         // the next loads that fail whatever the fill
    int showFailNext = 0;     // the next shows that fail
    float closeDelay = 3.0f;  // seconds before an interstitial can be closed
    float videoLength = 6.0f; // seconds a rewarded video plays
    double rewardAmount = 1.0;
    std::string rewardName = "reward";
    std::uint32_t seed = 1; // the fill draws; the game's own random source is never used

    // From settings under "ads." (fill, load_delay, retry_delay, expire_after, fail_next,
    // show_fail_next, close_delay, video_length, seed); missing keys keep the defaults.
    static LocalAdConfig fromSettings(const Settings& s);
};

class LocalAdNetwork : public Component, public AdNetwork {
public:
    static constexpr int cBannerHeight = 90; // virtual pixels
    static constexpr int cGuiDepth = -1000;  // in front of every other GUI draw

    void configure(LocalAdConfig config, AdCreatives creatives);

    // AdNetwork
    void disableLocationPermissionCheck() override { ++requests_; }
    void disableWriteExternalStoragePermissionCheck() override { ++requests_; }
    void setSmartBanners(bool) override { ++requests_; }
    void setBannerAnimation(bool) override { ++requests_; }
    void setTabletBanners(bool) override { ++requests_; }
    void setBannerBackground(bool) override { ++requests_; }
    void muteVideosIfCallsMuted(bool) override { ++requests_; }
    void setAutoCache(int adTypes, bool on) override;
    void setUseSafeArea(bool on) override {
        ++requests_;
        safeArea_ = on;
    }
    void initialize(const std::string& appKey, int adTypes, const Consent& consent) override;
    void initialize(const std::string& appKey, int adTypes, bool hasConsent) override;
    bool initialized() const override { return initialized_; }
    void setBannerListener(BannerListener* l) override { banner_ = l; }
    void setInterstitialListener(InterstitialListener* l) override { interstitial_ = l; }
    void setRewardedVideoListener(RewardedVideoListener* l) override { rewarded_ = l; }
    bool show(int adTypes) override;
    void hide(int adTypes) override;
    void cache(int adTypes) override;
    bool isLoaded(int adTypes) const override;
    void showTestScreen() override;
    int requests() const override { return requests_; }

    // What is on screen, and where its close button is (GUI pixels from the top-left).
    bool bannerOnScreen() const;
    bool interstitialOnScreen() const { return slots_[kInter].state == State::Showing; }
    bool rewardedOnScreen() const { return slots_[kVideo].state == State::Showing; }
    bool closable() const;
    Rect closeButtonRect() const;
    Rect bannerRect() const;
    // Whether the consent was personalised at initialisation (what ads it would serve).
    bool personalised() const { return personalised_; }

    void update() override;
    void onGui() override;

private:
    enum class State { Idle, Loading, Loaded, Showing };
    struct Slot {
        State state = State::Idle;
        double since = 0; // when the state began (unscaled seconds)
        bool autoCache = false;
        double retryAt = -1;
    };
    static constexpr int kBanner = 0, kInter = 1, kVideo = 2;

    void startInit(const std::string& appKey, int adTypes);
    void load(int slot);
    void loaded(int slot, bool filled);
    void expire(int slot);
    void close(int slot);
    void deliver(std::function<void()> fn);
    double now() const;
    void drawFullScreen(const Texture* art, float playedShare);

    LocalAdConfig config_;
    AdCreatives creatives_;
    std::mt19937 rng_{1};
    std::array<Slot, 3> slots_{};
    bool initialized_ = false;
    bool personalised_ = false;
    bool safeArea_ = false;
    bool bannerWanted_ = false;
    bool videoFinished_ = false;
    bool testScreen_ = false;
    int requests_ = 0;
    BannerListener* banner_ = nullptr;
    InterstitialListener* interstitial_ = nullptr;
    RewardedVideoListener* rewarded_ = nullptr;
};

} // namespace eng
