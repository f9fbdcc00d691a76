/*
 * Takes the game's ads from consent to reward. mStart asks the consent service first, and its
 * callbacks lead, with or without a form, to mInitWithConsent, which sets up the network and makes
 * this object its listener. From then on mAvaliate marks in pRequest which ads are due, while the
 * show calls and the network's callbacks adjust pCounter and pTimeSpan for the next mAvaliate to
 * read. The end of an interstitial or a rewarded video reaches the rest of the game through
 * clNotificationCenter. The last function publishes the same state to the trace.
 */
#include "ads/clAdManager.h"

#include <cctype>
#include <cstdio>

#include "ads/clAdServices.h"
#include "ads/clAdsTypes.h"
#include "engine/app/platform.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/device/local_ad_network.h"
#include "profile/clProfileManager.h"
#include "shared/clGameRefs.h"
#include "ui/framework/clNotificationCenter.h"
#include "util/clAuxFunctions.h"

namespace {

// The compiled-in default of the setting; the real value belongs to the ad network account.
constexpr const char* cAPP_KEY_DEFAULT = "4fd14f2e34cee684ff8fe22fa411d91720b1a57a06c13657";

// Checks the form only: exactly 48 characters, each 0-9 or a-f. One uppercase "A" is enough to
// have the whole key refused.
bool mIsAppKey(const std::string& aKey) {
    if (aKey.size() != 48) return false;
    // The cast is needed because std::isdigit is undefined for negative values, which a plain char
    // can hold for bytes above 127.
    for (char c : aKey)
        if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'a' || c > 'f')) return false;
    return true;
}

// Gives the trace a readable status; Null and values outside the enum both come out as "Null".
const char* mName(clAdManager::enVideoRewardStatus aValue) {
    switch (aValue) {
    case clAdManager::enVideoRewardStatus::Shown:
        return "Shown";
    case clAdManager::enVideoRewardStatus::Closed:
        return "Closed";
    case clAdManager::enVideoRewardStatus::Finished:
        return "Finished";
    default:
        return "Null";
    }
}

// The time passed in must itself come from mNow, whose clock can part from the system's. The
// result keeps its fraction, so 44.9 seconds still falls short of a 45 second limit.
double mSecondsSince(clAdManager::tTime aWhen) {
    return std::chrono::duration<double>(clAdManager::mNow() - aWhen).count();
}

} // namespace

// The start is fixed at the first call, and each reading adds the engine's unscaled time to it, so
// a change of the system clock during play does not move it. Intervals depend on unscaled time
// alone: readings taken at 10 and 55 seconds lie 45 seconds apart, whatever the start was.
clAdManager::tTime clAdManager::mNow() {
    static const tTime start = std::chrono::system_clock::now();
    // Without an engine context the clock stands still at its start, which keeps the function
    // callable before the engine is up.
    const double since = eng::Context::exists() ? eng::time().unscaledTime : 0.0;
    return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                       std::chrono::duration<double>(since));
}

void clAdManager::awake() {
    pAppKey = eng::settings().getString("ads.app_key", cAPP_KEY_DEFAULT);
    if (!mIsAppKey(pAppKey)) {
        eng::logLine(
            "ERROR: clAdManager -> the setting ads.app_key is not 48 lowercase hexadecimal characters; "
            "no ads this run");
        // The empty key is the sign mStart looks for: it then returns at once and asks for no
        // consent, so the callbacks that lead to initialisation are not set going.
        pAppKey.clear();
    }
    // The tracking-authorization request: only an iPhone answers it.
    if (eng::Platform::isIOS()) {
        // A missing setting counts as authorized, while an unrecognised word falls through to
        // NotDetermined.
        const std::string answer = eng::settings().getString("ads.tracking", "authorized");
        const enTrackingAuthorization a = answer == "denied"       ? enTrackingAuthorization::Denied
                                          : answer == "restricted" ? enTrackingAuthorization::Restricted
                                          : answer == "authorized" ? enTrackingAuthorization::Authorized
                                                                   : enTrackingAuthorization::NotDetermined;
        // Handed to the scheduler with no delay instead of being called inside awake. The answer
        // is captured by value because the local variable is gone by then.
        eng::scheduler().invoke(this, 0.0f, [this, a] { mTrackingAuthorization(a); });
    }
}

void clAdManager::onDestroy() {
    // Only services that still exist are told; none is made while the scene goes.
    if (eng::ConsentManager* consent = clAdServices::mConsentIfMade()) consent->cancel();
    // mAds would create a network if there were none, so mLocal is asked instead. mInitWithConsent
    // gave the network a raw pointer to this object, and the three listeners are cleared before
    // that pointer dangles.
    if (eng::LocalAdNetwork* local = clAdServices::mLocal()) {
        local->setBannerListener(nullptr);
        local->setInterstitialListener(nullptr);
        local->setRewardedVideoListener(nullptr);
    }
}

eng::AdNetwork& clAdManager::mAds() {
    return clAdServices::mAds();
}

// Only logs the answer; initialisation neither waits for it nor depends on it.
void clAdManager::mTrackingAuthorization(enTrackingAuthorization aAnswer) {
    switch (aAnswer) {
    case enTrackingAuthorization::NotDetermined:
        eng::logLine("Tracking authorization: not determined");
        break;
    case enTrackingAuthorization::Restricted:
        eng::logLine("Tracking authorization: restricted");
        break;
    case enTrackingAuthorization::Denied:
        eng::logLine("Tracking authorization: denied");
        break;
    case enTrackingAuthorization::Authorized:
        eng::logLine("Tracking authorization: authorized");
        break;
    }
}

// Zero means granted; every other result is logged as a refusal.
void clAdManager::mOnStoragePermission(int aResult) {
    eng::logLine(aResult != 0 ? "WRITE_EXTERNAL_STORAGE permission grant refused"
                              : "WRITE_EXTERNAL_STORAGE permission granted");
}

void clAdManager::mOnCoarseLocationPermission(int aResult) {
    eng::logLine(aResult != 0 ? "ACCESS_COARSE_LOCATION permission grant refused"
                              : "ACCESS_COARSE_LOCATION permission granted");
}

// --- start and consent -------------------------------------------------------------------------

void clAdManager::mStart() {
    if (!cENABLED || pAppKey.empty()) return;
    mRequestConsentInfoUpdate();
    pFirstRun = true;
    // Primes the first run: the counter starts at 3 - 1 = 2, so the first mAvaliate brings it to
    // 3, and pFirstRun lifts the 45 second wait. An interstitial can therefore be due after the
    // first run even if that lasted ten seconds.
    pCounter.pInterstitial = cREQUEST_COUNT_INTER - 1;
    pTimeSpan.pInterstitial = mNow();
    // The reward has no such exemption: its 60 seconds count from here, and it needs a second run
    // as well.
    pTimeSpan.pReward = mNow();
}

// The result comes back through this object's listener methods, onConsentInfoUpdated on success
// and onFailedToUpdateConsentInfo on failure.
void clAdManager::mRequestConsentInfoUpdate() {
    clAdServices::mConsent().requestConsentInfoUpdate(pAppKey, this);
}

void clAdManager::onConsentInfoUpdated(const eng::Consent& aConsent) {
    // Stored before the dialog decision, because that may go straight on to mInitWithConsent,
    // which reads currentConsent.
    currentConsent = aConsent;
    mShouldShowConsentDialog();
    eng::logLine("onConsentInfoUpdated");
}

void clAdManager::onFailedToUpdateConsentInfo(const eng::ConsentError* aError) {
    eng::logLine("onFailedToUpdateConsentInfo");
    if (!aError) return;
    eng::logLine("onFailedToUpdateConsentInfo Reason: " + aError->reason);
    switch (aError->code) {
    case eng::ConsentErrorCode::Unknown:
        eng::logLine("onFailedToUpdateConsentInfo - UNKNOWN");
        break;
    case eng::ConsentErrorCode::Internal:
        eng::logLine("onFailedToUpdateConsentInfo - INTERNAL - Error on SDK side. Includes JS-bridge or "
                     "encoding/decoding errors");
        break;
    case eng::ConsentErrorCode::Networking:
        eng::logLine("onFailedToUpdateConsentInfo - NETWORKING - HTTP errors, parse request/response ");
        break;
    case eng::ConsentErrorCode::Inconsistent:
        eng::logLine("onFailedToUpdateConsentInfo - INCONSISTENT - Incorrect SDK API usage");
        break;
    }
    // A reported error does not stop the ads: the same decision follows as after a successful
    // update, and with no consent stored initialisation gets false.
    mShouldShowConsentDialog();
}

void clAdManager::mShouldShowConsentDialog() {
    const eng::ConsentShouldShow shouldShow = clAdServices::mConsent().shouldShowConsentDialog();
    const eng::ConsentZone zone = clAdServices::mConsent().consentZone();
    eng::logLine(std::string("mShouldShowConsentDialog: ") + eng::consentShouldShowName(shouldShow));
    // The form needs both conditions: the service asks for it and the player is in the GDPR or
    // CCPA zone. With True but zone None, the network starts at once with whatever consent is
    // stored.
    if (shouldShow == eng::ConsentShouldShow::True &&
        (zone == eng::ConsentZone::GDPR || zone == eng::ConsentZone::CCPA))
        mLoadConsentForm();
    else
        mInitWithConsent(currentConsent.has_value());
}

void clAdManager::mLoadConsentForm() {
    // The member owns the form because it has to outlive this call: load reports through
    // onConsentFormLoaded or onConsentFormError, and the loaded form is then shown from the
    // member.
    consentForm = clAdServices::mConsent().buildForm(this);
    if (consentForm) consentForm->load();
}

void clAdManager::mShowFormAsDialog() {
    if (consentForm) {
        consentForm->showAsDialog();
    } else {
        mInitWithConsent(currentConsent.has_value());
        eng::logLine("showForm - false");
    }
}

void clAdManager::onConsentFormLoaded() {
    mShowFormAsDialog();
    eng::logLine("ConsentFormListener - onConsentFormLoaded");
}

void clAdManager::onConsentFormError(const eng::ConsentError& aError) {
    // The network starts even when the form fails, using the consent from the update if there was
    // one.
    mInitWithConsent(currentConsent.has_value());
    eng::logLine("ConsentFormListener - onConsentFormError, reason - " + aError.reason);
}

void clAdManager::onConsentFormOpened() {
    eng::logLine("ConsentFormListener - onConsentFormOpened");
}

void clAdManager::onConsentFormClosed(const eng::Consent& aConsent) {
    // The player's answer replaces the stored consent first, since mInitWithConsent passes on the
    // stored object and takes only a flag as its argument.
    currentConsent = aConsent;
    mInitWithConsent(true);
    eng::logLine(std::string("ConsentFormListener - onConsentFormClosed, consentStatus - ") +
                 eng::consentStatusName(aConsent.status));
}

// Skips the consent request and starts with what is already stored.
void clAdManager::mInitialize() {
    mInitWithConsent(currentConsent.has_value());
}

// Several consent paths end here, and pInitialized lets only the first of them do the work. A
// consent that arrives later is stored but not handed to the network from here.
void clAdManager::mInitWithConsent(bool isConsent) {
    if (pInitialized) return;
    // The options are set ahead of initialize so that they are in place when the network starts.
    mAds().disableLocationPermissionCheck();
    mAds().disableWriteExternalStoragePermissionCheck();
    mAds().setSmartBanners(true);
    mAds().setBannerAnimation(false);
    mAds().setTabletBanners(false);
    mAds().setBannerBackground(false);
    mAds().muteVideosIfCallsMuted(true);
    mAds().setAutoCache(eng::AdType::Interstitial, true);
    mAds().setAutoCache(eng::AdType::RewardedVideo, true);
    mAds().setUseSafeArea(true);
    // The optional is tested as well as the flag, because a caller may pass true with nothing
    // stored, and dereferencing an empty optional is undefined.
    if (isConsent && currentConsent)
        mAds().initialize(pAppKey, cAD_TYPES_ALL, *currentConsent);
    else
        mAds().initialize(pAppKey, cAD_TYPES_ALL, true);
    mAds().setBannerListener(this);
    mAds().setInterstitialListener(this);
    mAds().setRewardedVideoListener(this);
    mAds().show(eng::AdType::BannerBottom);
    pInitialized = true;
}

// --- counting runs -----------------------------------------------------------------------------

void clAdManager::mAvaliate() {
    // Both requests start afresh on each call, so one left unused after the last run does not
    // carry over.
    pRequest.pInterstitial = false;
    pRequest.pVideoReward = false;
    pCounter.pInterstitial += 1;
    // The count is not reset here, only when an interstitial closes or a rewarded video is shown.
    // An interstitial that was due but did not appear therefore stays due: the count goes on to 4
    // and 5 on the next runs and still passes.
    if (pCounter.pInterstitial >= cREQUEST_COUNT_INTER &&
        (mSecondsSince(pTimeSpan.pInterstitial) >= cREQUEST_TIME_INTERSTITIAL || pFirstRun))
        pRequest.pInterstitial = true;
    pCounter.pVideoReward += 1;
    // Unlike the interstitial, a reward uses up its count and time as soon as it is due. With 2
    // runs and 60 seconds required, a second run ending at 40 seconds is too early and leaves the
    // count at 2; a third at 70 seconds passes with 3, and the count returns to 0.
    if (pCounter.pVideoReward >= cREQUEST_COUNT_VIDEO_REWARD &&
        mSecondsSince(pTimeSpan.pReward) >= cREQUEST_TIME_REWARD) {
        pCounter.pVideoReward = 0;
        pTimeSpan.pReward = mNow();
        pRequest.pVideoReward = true;
    }
}

// True means that interstitials are held back.
bool clAdManager::mNoAds() {
    // Only Android is asked about its network; elsewhere a connection is assumed.
    const bool connected = !eng::Platform::isAndroid() || clAuxFunctions::mIsNetworkAvailable();
    if (connected && clAuxFunctions::mIsMobile() && cENABLED) {
        clProfileManager* profile = clGameRefs::pProfileManager.get();
        // With no profile manager to ask, ads are allowed.
        return profile ? profile->mGetNoAds() : false;
    }
    // Offline on Android, or off a mobile platform, the answer is true whatever the profile says.
    return true;
}

// --- showing -----------------------------------------------------------------------------------

void clAdManager::mShowBanner() {
    mAds().show(eng::AdType::BannerBottom);
}
void clAdManager::mHideBanner() {
    mAds().hide(eng::AdType::Banner);
}
bool clAdManager::mIsBannerLoaded() {
    return mAds().isLoaded(eng::AdType::Banner);
}

void clAdManager::mRequestInterstitial() {
    if (!mNoAds()) mAds().cache(eng::AdType::Interstitial);
}

bool clAdManager::mIsInterstitialLoaded() {
    // For a player without ads, even a cached interstitial reads as not loaded.
    return !mNoAds() && mAds().isLoaded(eng::AdType::Interstitial);
}

void clAdManager::mShowInterstitial() {
    if (!mNoAds()) mAds().show(eng::AdType::Interstitial);
}

// Rewarded videos do not consult mNoAds: the request, the loaded check and the show also work for
// a player whose profile has ads switched off.
void clAdManager::mRequestVideoReward() {
    pRequest.pVideoReward = true;
    mAds().cache(eng::AdType::RewardedVideo);
}

bool clAdManager::mIsVideoRewardLoaded() {
    return mAds().isLoaded(eng::AdType::RewardedVideo);
}

void clAdManager::mShowVideoReward() {
    if (!mAds().isLoaded(eng::AdType::RewardedVideo)) return;
    // Showing the video also restarts the interstitial count, so three more mAvaliate calls are
    // needed before one is due. This holds even if the player closes the video early.
    pCounter.pInterstitial = 0;
    pCounter.pVideoReward = 0;
    pRequest.pVideoReward = false;
    mAds().show(eng::AdType::RewardedVideo);
}

void clAdManager::mShowTestScreen() {
    mAds().showTestScreen();
}

// --- interstitial callbacks --------------------------------------------------------------------

void clAdManager::onInterstitialLoaded(bool) {
    eng::logLine("Interstitial loaded");
}
void clAdManager::onInterstitialFailedToLoad() {
    eng::logLine("Interstitial failed");
}
void clAdManager::onInterstitialShown() {
    eng::logLine("Interstitial opened");
}
void clAdManager::onInterstitialShowFailed() {
    eng::logLine("onInterstitialShowFailed");
}
void clAdManager::onInterstitialClicked() {
    eng::logLine("Interstitial clicked");
}
void clAdManager::onInterstitialExpired() {
    eng::logLine("Interstitial expired");
}

void clAdManager::onInterstitialClosed() {
    eng::logLine("Interstitial closed");
    // From here on the 45 second rule applies as well: the next interstitial needs three runs and
    // 45 seconds. All of this is set before the notification, so its observers find the new state.
    pFirstRun = false;
    mResetCounters();
    pTimeSpan.pInterstitial = mNow();
    // The game manager goes on with the end of the run.
    clNotificationCenter::PostNotification(this, cNTF_GAME_SHOW_RESULTS);
}

// --- rewarded-video callbacks ------------------------------------------------------------------

void clAdManager::onRewardedVideoLoaded(bool) {
    eng::logLine("Video rewarded loaded");
    clNotificationCenter::PostNotification(this, cNTF_VIDEO_REWARD_LOADED);
}

void clAdManager::onRewardedVideoFailedToLoad() {
    eng::logLine("Video rewarded failed");
    clNotificationCenter::PostNotification(this, cNTF_VIDEO_REWARD_FAILED);
    // Withdrawn only after the observers were told, so during the notification the request still
    // reads as it was.
    pRequest.pVideoReward = false;
}

void clAdManager::onRewardedVideoShown() {
    eng::logLine("Video rewarded shown");
    pVideoRewardStatus = enVideoRewardStatus::Shown;
    clNotificationCenter::PostNotification(this, cNTF_VIDEO_REWARD_SHOWN);
}

// Posts nothing itself: the notification waits for onRewardedVideoClosed, which recognises a
// finished video by the status set here.
void clAdManager::onRewardedVideoFinished(double aAmount, const std::string& aName) {
    char amount[32];
    // The format drops trailing zeros: 1.0 is logged as "1" and 2.5 as "2.5".
    std::snprintf(amount, sizeof amount, "%g", aAmount);
    eng::logLine(std::string("Video rewarded finished: ") + amount + " " + aName);
    pVideoRewardStatus = enVideoRewardStatus::Finished;
}

void clAdManager::onRewardedVideoClosed(bool aFinished) {
    eng::logLine(std::string("Video rewarded closed [Finished]: ") + (aFinished ? "True" : "False"));
    // The reward hangs on the status, not on aFinished, so the finished callback has to arrive
    // before this one. Both times restart, which puts the next reward at least 60 seconds off and,
    // once pFirstRun is cleared, the next interstitial at least 45.
    if (pVideoRewardStatus == enVideoRewardStatus::Finished) {
        eng::logLine(cNTF_VIDEO_REWARD_COMPLETE);
        pTimeSpan.pInterstitial = mNow();
        pTimeSpan.pReward = mNow();
        clNotificationCenter::PostNotification(this, cNTF_VIDEO_REWARD_COMPLETE);
    } else if (!aFinished) {
        eng::logLine(cNTF_VIDEO_REWARD_INCOMPLETE);
        clNotificationCenter::PostNotification(this, cNTF_VIDEO_REWARD_INCOMPLETE);
    }
    // Set last, so that one finished video cannot complete a later close; observers notified above
    // still read the earlier status.
    pVideoRewardStatus = enVideoRewardStatus::Closed;
}

// Defined in this file because it needs the file-local mName. The lambda looks the manager up each
// time it runs, so it can be registered before a manager exists.
void clAdsTypes::mAdManager() {
    eng::Trace::add("ads", [](eng::JsonWriter& w) {
        clAdManager* ads = clGameRefs::pAdManager.get();
        // Leaves before anything is written, so no half-open JSON object remains.
        if (!ads) return false;
        w.beginObject().key("onScreen").beginArray();
        // mLocal creates nothing, so tracing cannot bring a network into being; without a local
        // one the array stays empty.
        if (eng::LocalAdNetwork* local = clAdServices::mLocal()) {
            if (local->bannerOnScreen()) w.value("banner");
            if (local->interstitialOnScreen()) w.value("interstitial");
            if (local->rewardedOnScreen()) w.value("rewarded");
        }
        w.endArray().key("pCounter").beginArray();
        // The position tells the values apart, here and in pRequest below: banner, interstitial,
        // video reward.
        w.value(ads->pCounter.pBanner).value(ads->pCounter.pInterstitial).value(ads->pCounter.pVideoReward);
        w.endArray()
            .field("pFirstRun", ads->pFirstRun)
            .field("pInitialized", ads->pInitialized)
            .key("pRequest")
            .beginArray();
        w.value(ads->pRequest.pBanner).value(ads->pRequest.pInterstitial).value(ads->pRequest.pVideoReward);
        w.endArray().field("pVideoRewardStatus", mName(ads->pVideoRewardStatus)).endObject();
        return true;
    });
}
