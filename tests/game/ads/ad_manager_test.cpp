// The ad manager on the local ad network: the consent paths, counting runs, rewarded videos and
// when no ad may show.
#include "ads_world.h"

#include <algorithm>

#include "ads/clBannerInset.h"
#include "engine/core/scene.h"
#include "engine/device/null_ads.h"
#include "engine/render/camera.h"

namespace {

using Ads = AdsWorld;

// Matches whole lines only, so an expected text needs its exact ending, such as the trailing space
// in the NETWORKING line below.
bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Observes what the ad manager posts.
class Listener : public eng::Component {
public:
    ENG_MESSAGE_TABLE(Listener)
    std::vector<std::string> heard;
    void NTF_VIDEO_REWARD_COMPLETE() { heard.push_back(cNTF_VIDEO_REWARD_COMPLETE); }
    void NTF_VIDEO_REWARD_INCOMPLETE() { heard.push_back(cNTF_VIDEO_REWARD_INCOMPLETE); }
    void NTF_VIDEO_REWARD_SHOWN() { heard.push_back(cNTF_VIDEO_REWARD_SHOWN); }
};
// Initialising this constant registers the handlers at program start, before a test can post; the
// value itself only gives the lambda something to return.
const bool kListener = [] {
    eng::MessageTable::of<Listener>()
        .add(cNTF_VIDEO_REWARD_COMPLETE, &Listener::NTF_VIDEO_REWARD_COMPLETE)
        .add(cNTF_VIDEO_REWARD_INCOMPLETE, &Listener::NTF_VIDEO_REWARD_INCOMPLETE)
        .add(cNTF_VIDEO_REWARD_SHOWN, &Listener::NTF_VIDEO_REWARD_SHOWN);
    return true;
}();

TEST_F(Ads, OutsideTheConsentZonesTheNetworkStartsWithTheConsentAndShowsTheBanner) {
    eng::ScopedLogCapture log;
    boot();
    EXPECT_TRUE(ads->pFirstRun);
    // The count begins at two, not zero: one more run makes the three that an interstitial needs.
    EXPECT_EQ(ads->pCounter.pInterstitial, 2);
    // Ninety frames leave room for the consent update (0.25 s) and then the first load (0.5 s),
    // done after about 0.75 s.
    seconds(1.5f);
    EXPECT_TRUE(ads->pInitialized);
    EXPECT_TRUE(has(log->lines(), "mShouldShowConsentDialog: FALSE"));
    EXPECT_TRUE(has(log->lines(), "onConsentInfoUpdated"));
    EXPECT_TRUE(network().bannerOnScreen());
    EXPECT_TRUE(ads->mIsInterstitialLoaded());
    EXPECT_FALSE(network().personalised()); // the consent object carried no answer
}

// Each consent-update error code has its own line, and the flow goes on to initialise.
TEST_F(Ads, AFailedConsentUpdateLogsItsReasonAndCodeAndStillInitialises) {
    // The index is the error code, 0 to 3, so the order of these lines matters.
    const char* lines[] = {
        "onFailedToUpdateConsentInfo - UNKNOWN",
        ("onFailedToUpdateConsentInfo - INTERNAL - Error on SDK side. Includes JS-bridge or "
         "encoding/decoding errors"),
        "onFailedToUpdateConsentInfo - NETWORKING - HTTP errors, parse request/response ",
        "onFailedToUpdateConsentInfo - INCONSISTENT - Incorrect SDK API usage"};
    for (int code = 0; code < 4; ++code) {
        // The static references and services of the round before are dropped first, then the code
        // is set, and only then does boot start the consent flow it affects.
        clGameRefs::mClear();
        clAdServices::mReset();
        set("ads.consent_update_error", std::to_string(code));
        eng::ScopedLogCapture log;
        boot();
        seconds(0.5f);
        EXPECT_TRUE(has(log->lines(), "onFailedToUpdateConsentInfo")) << code;
        EXPECT_TRUE(has(log->lines(), lines[code])) << code;
        EXPECT_TRUE(ads->pInitialized) << code;
    }
}

TEST_F(Ads, AConsentUpdateFailureWithoutAnErrorObjectOnlyLogs) {
    set("ads.consent_update_error", "-2");
    eng::ScopedLogCapture log;
    boot();
    seconds(1);
    EXPECT_TRUE(has(log->lines(), "onFailedToUpdateConsentInfo"));
    // Unlike codes 0 to 3, this failure ends the flow before the network is initialised.
    EXPECT_FALSE(ads->pInitialized);
}

TEST_F(Ads, AConsentFormErrorInitialisesWithTheConsentHeld) {
    set("ads.consent_zone", "gdpr");
    set("ads.consent_form_error", "true");
    eng::ScopedLogCapture log;
    boot();
    seconds(1);
    EXPECT_TRUE(has(log->lines(), "mShouldShowConsentDialog: TRUE"));
    EXPECT_TRUE(
        has(log->lines(),
            "ConsentFormListener - onConsentFormError, reason - the consent form could not be loaded"));
    EXPECT_TRUE(ads->pInitialized);
}

TEST_F(Ads, IntersitialsOnTheFirstRunThenEveryThirdRunOrAfterFortyFiveSeconds) {
    boot();
    seconds(1.5f);
    ads->mAvaliate(); // the first run after start-up
    EXPECT_TRUE(ads->pRequest.pInterstitial);
    ads->mShowInterstitial();
    // An ad can be closed one second after it shows (ads.close_delay), so 1.5 s is enough; the
    // close callback is then called by hand and leaves the count at zero.
    seconds(1.5f);
    ASSERT_TRUE(network().closable());
    ads->onInterstitialClosed();
    EXPECT_FALSE(ads->pFirstRun);
    EXPECT_EQ(ads->pCounter.pInterstitial, 0);
    // Runs ending ten seconds apart: the third is too soon, the fifth (50 s) is due.
    const bool want[] = {false, false, false, false, true};
    // The third and fourth runs end 30 s and 40 s after the close, enough runs but short of 45 s;
    // the fifth, at 50 s, meets both conditions. The first two fall short on the count as well.
    for (bool w : want) {
        seconds(10);
        ads->mAvaliate();
        EXPECT_EQ(ads->pRequest.pInterstitial, w) << ads->pCounter.pInterstitial;
    }
    // A rewarded video is offered once two runs were counted and 60 s have passed.
    EXPECT_FALSE(ads->pRequest.pVideoReward);
    // Six runs are counted, one before the interstitial and five in the loop. Only the time holds
    // the offer back: 1.5 + 1.5 + 50 = 53 s have run since boot, and ten more pass the minute.
    EXPECT_EQ(ads->pCounter.pVideoReward, 6);
    seconds(10);
    ads->mAvaliate();
    EXPECT_TRUE(ads->pRequest.pVideoReward);
    EXPECT_EQ(ads->pCounter.pVideoReward, 0);
}

TEST_F(Ads, RewardedVideoFinishedClosedEarlyAndClosedWithoutAReward) {
    boot();
    auto* listener = eng::scene().createObject("Listener")->addComponent<Listener>();
    for (const char* n : {cNTF_VIDEO_REWARD_COMPLETE, cNTF_VIDEO_REWARD_INCOMPLETE, cNTF_VIDEO_REWARD_SHOWN})
        clNotificationCenter::AddObserver(listener, n);
    seconds(1.5f);
    ASSERT_TRUE(ads->mIsVideoRewardLoaded());
    // Watched to the end, then closed.
    ads->mShowVideoReward();
    // The video lasts two seconds (ads.video_length), so after 2.5 s it has finished but is not
    // yet closed.
    seconds(2.5f);
    EXPECT_EQ(ads->pVideoRewardStatus, clAdManager::enVideoRewardStatus::Finished);
    const auto before = clAdManager::mNow();
    ASSERT_TRUE(network().closable());
    eng::ScopedLogCapture log;
    ads->onRewardedVideoClosed(true);
    EXPECT_TRUE(has(log->lines(), "Video rewarded closed [Finished]: True"));
    EXPECT_EQ(ads->pVideoRewardStatus, clAdManager::enVideoRewardStatus::Closed);
    // One close stamps both times alike, so the wait for an interstitial starts over too; the
    // moment taken before the call shows that the stamp is not an older one.
    EXPECT_EQ(ads->pTimeSpan.pReward, ads->pTimeSpan.pInterstitial);
    EXPECT_GE(ads->pTimeSpan.pReward, before);
    // Closed early.
    ads->pVideoRewardStatus = clAdManager::enVideoRewardStatus::Shown;
    ads->onRewardedVideoClosed(false);
    // Closed as finished but no reward was reported: nothing is posted.
    ads->pVideoRewardStatus = clAdManager::enVideoRewardStatus::Shown;
    ads->onRewardedVideoClosed(true);
    // Comparing the whole list also proves that the third close, true but with the status at Shown
    // instead of Finished, added nothing.
    const std::vector<std::string> want{cNTF_VIDEO_REWARD_SHOWN, cNTF_VIDEO_REWARD_COMPLETE,
                                        cNTF_VIDEO_REWARD_INCOMPLETE};
    EXPECT_EQ(listener->heard, want);
}

TEST_F(Ads, ShowingARewardedVideoWithNothingLoadedDoesNothing) {
    set("ads.fill", "0");
    boot();
    seconds(1.5f);
    ads->pCounter.pInterstitial = 2;
    ads->mShowVideoReward();
    EXPECT_EQ(ads->pCounter.pInterstitial, 2);
    EXPECT_FALSE(network().rewardedOnScreen());
}

TEST_F(Ads, ASecondInitialisationChangesNothing) {
    boot();
    seconds(1.5f);
    // New loads would raise the request count, so an unchanged count shows that the second call
    // asked for nothing.
    const int requests = network().requests();
    ads->mInitWithConsent(true);
    EXPECT_EQ(network().requests(), requests);
}

TEST_F(Ads, NoAdsOnTheDesktopWithoutAConnectionOrWithTheNoAdsFlag) {
    struct Case {
        const char* device;
        bool connected, noAdsFlag, noAds;
    };
    for (const Case& c : {Case{"desktop", true, false, true}, Case{"android", false, false, true},
                          Case{"android", true, true, true}, Case{"android", true, false, false},
                          Case{"ios", false, false, false}}) {
        clGameRefs::mClear();
        clAdServices::mReset();
        set("platform.device", c.device);
        set("platform.connected", c.connected ? "true" : "false");
        // The consent flow is left out, as mNoAds is asked directly. Device and connection are set
        // before the manager exists, the flag only after boot, which creates the profile.
        boot(false);
        profile->pData.pStore.pNoAds = c.noAdsFlag;
        EXPECT_EQ(ads->mNoAds(), c.noAds) << c.device << c.connected << c.noAdsFlag;
    }
}

TEST_F(Ads, OnTheDesktopNothingIsRequestedFromAnAdNetwork) {
    set("platform.device", "desktop");
    set("ads.network", "");
    boot();
    seconds(1);
    // With no local network, network() would dereference null, so the requests are read through
    // mAds instead.
    EXPECT_EQ(clAdServices::mLocal(), nullptr);
    EXPECT_EQ(clAdServices::mAds().requests(), 0);
    ads->mAvaliate();
    EXPECT_FALSE(ads->mIsInterstitialLoaded());
}

TEST_F(Ads, AMalformedApplicationKeyKeepsAdsOff) {
    set("ads.app_key", "0123456789ABCDEF0123456789abcdef0123456789abcdef");
    eng::ScopedLogCapture log;
    boot();
    seconds(1);
    EXPECT_FALSE(ads->pInitialized);
    EXPECT_TRUE(ads->appKey().empty());
    EXPECT_TRUE(std::any_of(log->lines().begin(), log->lines().end(),
                            [](const std::string& l) { return l.rfind("ERROR: clAdManager", 0) == 0; }));
}

// The network itself: fill, expiry and auto-cache.
TEST_F(Ads, TheLocalNetworkFailsToFillExpiresAndCachesAgain) {
    set("ads.fail_next", "3"); // the banner, the interstitial and the video
    set("ads.retry_delay", "1");
    set("ads.expire_after", "3");
    eng::ScopedLogCapture log;
    boot();
    seconds(1.0f); // update 0.25 s, then the first load (0.5 s) fails
    EXPECT_TRUE(has(log->lines(), "Interstitial failed"));
    EXPECT_FALSE(ads->mIsInterstitialLoaded());
    // The failure at about 0.75 s is retried at 1.75 s and loaded by 2.25 s; the check comes at 3
    // s.
    seconds(2.0f); // retried after a second
    EXPECT_TRUE(ads->mIsInterstitialLoaded());
    // Loaded at about 2.25 s, the ad expires at 5.25 s and its replacement is in by 5.75 s, before
    // the check at 6.5 s.
    seconds(3.5f);
    EXPECT_TRUE(has(log->lines(), "Interstitial expired"));
    EXPECT_TRUE(ads->mIsInterstitialLoaded()); // loaded again by auto-cache
}

} // namespace

namespace {

TEST_F(Ads, TheRaceViewLiesAboveTheBannerWhileOneShows) {
    eng::GameObject* camObj = eng::scene().createObject("Main Camera");
    camObj->setTag("MainCamera");
    eng::Camera* race = camObj->addComponent<eng::Camera>();
    boot();
    ads->gameObject().addComponent<clBannerInset>();
    frame();
    EXPECT_EQ(race->rect, eng::Rect(0, 0, 1, 1)) << "no banner yet";
    seconds(1.5f);
    ASSERT_TRUE(network().bannerOnScreen());
    // bannerRect counts y down from the top, while the camera's rect counts up from the bottom in
    // shares of the screen. On a screen 1000 high with the banner's top at 900, covered is 0.1 and
    // the view is (0, 0.1, 1, 0.9).
    const float h = static_cast<float>(eng::screen().height), covered = (h - network().bannerRect().y) / h;
    EXPECT_GT(covered, 0.05f);
    EXPECT_EQ(race->rect, eng::Rect(0, covered, 1, 1 - covered));
    // Nothing of the race view lies under the banner: its lowest row is the banner's top.
    EXPECT_FLOAT_EQ(race->pixelRect().y, h - network().bannerRect().y);
    ads->mHideBanner();
    frame();
    EXPECT_FALSE(network().bannerOnScreen());
    EXPECT_EQ(race->rect, eng::Rect(0, 0, 1, 1)) << "the whole screen again";
}

} // namespace
