/*
 * Emulates an ad network with one slot each for banner, interstitial and rewarded video. A slot
 * goes from Idle to Loading to Loaded, and the full-screen ones on to Showing; update() moves
 * slots by elapsed time, while show() and the close button drawn by onGui() do the rest. State
 * changes happen at once, but the listeners hear of them through callbacks queued by deliver().
 * Auto-cache should be set before initialize, which reads it to start the first loads.
 */
#include "engine/device/local_ad_network.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/device/device.h"
#include "engine/render/gui.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

bool hasInterstitial(int types) {
    return (types & AdType::Interstitial) != 0;
}
// Either banner bit counts, and both lead to the same slot.
bool hasBanner(int types) {
    return (types & (AdType::Banner | AdType::BannerBottom)) != 0;
}
bool hasVideo(int types) {
    return (types & AdType::RewardedVideo) != 0;
}

} // namespace

// Missing keys fall back to the struct's defaults, and values are then forced into range: a fill
// of 1.4 becomes 1, a fail_next of -2 becomes 0. The lower bound on video_length also matters to
// onGui, which divides by it. The reward's amount and name are not read from settings.
LocalAdConfig LocalAdConfig::fromSettings(const Settings& s) {
    LocalAdConfig c;
    auto f = [&](const char* key, float fallback) { return static_cast<float>(s.getNumber(key, fallback)); };
    c.fill = std::clamp(f("ads.fill", c.fill), 0.0f, 1.0f);
    c.loadDelay = std::max(0.0f, f("ads.load_delay", c.loadDelay));
    c.retryDelay = std::max(0.1f, f("ads.retry_delay", c.retryDelay));
    c.expireAfter = std::max(0.1f, f("ads.expire_after", c.expireAfter));
    c.failNext = static_cast<int>(std::max(0.0f, f("ads.fail_next", 0)));
    c.showFailNext = static_cast<int>(std::max(0.0f, f("ads.show_fail_next", 0)));
    c.closeDelay = std::max(0.0f, f("ads.close_delay", c.closeDelay));
    c.videoLength = std::max(0.1f, f("ads.video_length", c.videoLength));
    c.seed = static_cast<std::uint32_t>(std::max(0.0, s.getNumber("ads.seed", c.seed)));
    return c;
}

// Reseeding here makes the fill draws repeat for the same seed. The slots keep their state, so an
// ad already loading is judged by the new delays and fill.
void LocalAdNetwork::configure(LocalAdConfig config, AdCreatives creatives) {
    config_ = std::move(config);
    creatives_ = std::move(creatives);
    rng_.seed(config_.seed);
}

// Unscaled time, so loads, expiry and countdowns go on while the game's time scale is slowed or
// zero.
double LocalAdNetwork::now() const {
    return time().unscaledTime;
}

// The queued functions look up the listener when they run, not when they are queued: a listener
// cleared in between is not called, and one set in between is.
void LocalAdNetwork::deliver(std::function<void()> fn) {
    scheduler().invoke(this, 0.0f, std::move(fn));
}

// Changes only the flag and starts no load. After initialisation, a newly enabled idle slot waits
// for cache or show; a busy one reloads after its next failure, expiry or close.
void LocalAdNetwork::setAutoCache(int adTypes, bool on) {
    ++requests_;
    if (hasBanner(adTypes)) slots_[kBanner].autoCache = on;
    if (hasInterstitial(adTypes)) slots_[kInter].autoCache = on;
    if (hasVideo(adTypes)) slots_[kVideo].autoCache = on;
}

void LocalAdNetwork::initialize(const std::string& appKey, int adTypes, const Consent& consent) {
    personalised_ =
        consent.status == ConsentStatus::Personalized || consent.status == ConsentStatus::PartlyPersonalized;
    startInit(appKey, adTypes);
}

void LocalAdNetwork::initialize(const std::string& appKey, int adTypes, bool hasConsent) {
    personalised_ = hasConsent;
    startInit(appKey, adTypes);
}

void LocalAdNetwork::startInit(const std::string& appKey, int adTypes) {
    ++requests_;
    if (initialized_) return;
    // An empty key leaves the network uninitialised, so a later call with a key can still succeed.
    if (appKey.empty()) {
        logLine("ERROR: ad network -> initialise without an application key");
        return;
    }
    initialized_ = true;
    // Auto-cache starts loading every type it was given at once, as the phone SDKs do.
    for (int i = 0; i < 3; ++i) {
        const bool given = (i == kBanner && hasBanner(adTypes)) ||
                           (i == kInter && hasInterstitial(adTypes)) || (i == kVideo && hasVideo(adTypes));
        if (given && slots_[static_cast<std::size_t>(i)].autoCache) load(i);
    }
}

// Does nothing unless the slot is Idle, so asking again during a load does not restart its delay,
// and a loaded or showing ad is not thrown away. Clearing retryAt drops a retry that was still
// pending.
void LocalAdNetwork::load(int slot) {
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    if (!initialized_ || s.state != State::Idle) return;
    s.state = State::Loading;
    s.since = now();
    s.retryAt = -1;
}

// Ends a load. For a filled slot the restarted clock measures the ad's age, so with the defaults
// it expires 3600 seconds after it loaded, not after it was requested. An unfilled slot goes back
// to Idle and is retried only with auto-cache; otherwise it waits for cache or show.
void LocalAdNetwork::loaded(int slot, bool filled) {
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    s.since = now();
    if (filled) {
        s.state = State::Loaded;
        deliver([this, slot] {
            if (slot == kBanner && banner_) banner_->onBannerLoaded(cBannerHeight, false);
            if (slot == kInter && interstitial_) interstitial_->onInterstitialLoaded(false);
            if (slot == kVideo && rewarded_) rewarded_->onRewardedVideoLoaded(false);
        });
        return;
    }
    s.state = State::Idle;
    if (s.autoCache) s.retryAt = now() + config_.retryDelay;
    deliver([this, slot] {
        if (slot == kBanner && banner_) banner_->onBannerFailedToLoad();
        if (slot == kInter && interstitial_) interstitial_->onInterstitialFailedToLoad();
        if (slot == kVideo && rewarded_) rewarded_->onRewardedVideoFailedToLoad();
    });
}

// The slot must be Idle before load() is called, or load() would ignore it. A wanted banner that
// expires leaves the screen but stays wanted, so the next filled load brings it back without
// another show.
void LocalAdNetwork::expire(int slot) {
    slots_[static_cast<std::size_t>(slot)].state = State::Idle;
    deliver([this, slot] {
        if (slot == kBanner && banner_) banner_->onBannerExpired();
        if (slot == kInter && interstitial_) interstitial_->onInterstitialExpired();
        if (slot == kVideo && rewarded_) rewarded_->onRewardedVideoExpired();
    });
    if (slots_[static_cast<std::size_t>(slot)].autoCache) load(slot);
}

void LocalAdNetwork::cache(int adTypes) {
    ++requests_;
    if (hasBanner(adTypes)) load(kBanner);
    if (hasInterstitial(adTypes)) load(kInter);
    if (hasVideo(adTypes)) load(kVideo);
}

// When several types are given, only the first in the order interstitial, video, banner is
// checked: interstitial plus banner is false while only the banner is loaded.
bool LocalAdNetwork::isLoaded(int adTypes) const {
    auto ready = [&](int slot) { return slots_[static_cast<std::size_t>(slot)].state == State::Loaded; };
    if (hasInterstitial(adTypes)) return ready(kInter);
    if (hasVideo(adTypes)) return ready(kVideo);
    if (hasBanner(adTypes)) return ready(kBanner) || bannerOnScreen();
    return false;
}

// A banner request is remembered, whereas a full-screen request succeeds or fails on the spot.
// With an interstitial bit in the mask, the banner bits are ignored; with video plus banner, the
// banner branch is taken.
bool LocalAdNetwork::show(int adTypes) {
    ++requests_;
    if (!initialized_) return false;
    if (hasBanner(adTypes) && !hasInterstitial(adTypes)) {
        // Set even when nothing is loaded: show then returns false, yet the banner appears by
        // itself once its load fills.
        bannerWanted_ = true;
        if (slots_[kBanner].state == State::Idle) load(kBanner);
        return isLoaded(AdType::Banner);
    }
    const int slot = hasInterstitial(adTypes) ? kInter : (hasVideo(adTypes) ? kVideo : -1);
    if (slot < 0) return false;
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    // One full-screen ad at a time: a loaded video cannot be shown over an open interstitial.
    const bool busy = slots_[kInter].state == State::Showing || slots_[kVideo].state == State::Showing;
    if (s.state != State::Loaded || busy || config_.showFailNext > 0) {
        // A forced failure is used up only by a show that had a loaded ad. With showFailNext at 1
        // the first such show fails and leaves the ad Loaded, so the next one can succeed.
        if (config_.showFailNext > 0 && s.state == State::Loaded) --config_.showFailNext;
        deliver([this, slot] {
            if (slot == kInter && interstitial_) interstitial_->onInterstitialShowFailed();
            if (slot == kVideo && rewarded_) rewarded_->onRewardedVideoShowFailed();
        });
        return false;
    }
    s.state = State::Showing;
    s.since = now();
    // Cleared for each full-screen show, so that an earlier video's finish does not count for this
    // one.
    videoFinished_ = false;
    deliver([this, slot] {
        if (slot == kInter && interstitial_) interstitial_->onInterstitialShown();
        if (slot == kVideo && rewarded_) rewarded_->onRewardedVideoShown();
    });
    return true;
}

// Only banners can be hidden. The slot stays Loaded and its age keeps running, so a later show can
// bring the same banner back until it expires.
void LocalAdNetwork::hide(int adTypes) {
    ++requests_;
    if (hasBanner(adTypes)) bannerWanted_ = false;
}

void LocalAdNetwork::showTestScreen() {
    ++requests_;
    testScreen_ = true;
}

void LocalAdNetwork::close(int slot) {
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    s.state = State::Idle;
    // Copied for the callback, because another show may reset the member before the callback runs.
    const bool finished = videoFinished_;
    deliver([this, slot, finished] {
        if (slot == kInter && interstitial_) interstitial_->onInterstitialClosed();
        if (slot == kVideo && rewarded_) rewarded_->onRewardedVideoClosed(finished);
    });
    if (s.autoCache) load(slot);
}

// A full-screen ad covers the banner without unloading it; the banner returns when that ad closes,
// if it is still loaded and wanted.
bool LocalAdNetwork::bannerOnScreen() const {
    return initialized_ && bannerWanted_ && slots_[kBanner].state == State::Loaded &&
           !interstitialOnScreen() && !rewardedOnScreen();
}

// An interstitial needs its countdown to pass. A video can be closed at any moment, and its
// listener is told whether it had finished.
bool LocalAdNetwork::closable() const {
    if (interstitialOnScreen()) return now() - slots_[kInter].since >= config_.closeDelay;
    return rewardedOnScreen();
}

Rect LocalAdNetwork::closeButtonRect() const {
    return Rect(static_cast<float>(screen().width) - 112, 24, 88, 88);
}

Rect LocalAdNetwork::bannerRect() const {
    // The safe area keeps the banner above a phone's home indicator.
    const float inset = safeArea_ ? Device::safeArea().bottom : 0.0f;
    const auto w = static_cast<float>(screen().width), h = static_cast<float>(screen().height);
    // With a height of 1280 and an inset of 34, the top edge is at 1280 - 34 - 90 = 1156.
    return Rect(0, h - inset - cBannerHeight, w, cBannerHeight);
}

// The branches exclude each other, so a slot makes at most one timed step per call: even with a
// load delay of 0, an ad becomes Loaded in one update and can expire only in a later one.
void LocalAdNetwork::update() {
    const double t = now();
    for (int i = 0; i < 3; ++i) {
        Slot& s = slots_[static_cast<std::size_t>(i)];
        if (s.state == State::Loading && t - s.since >= config_.loadDelay) {
            // The draw comes first and is made for every finished load, even at full fill or when
            // failNext forces a failure, so those settings do not shift the random sequence. The
            // second test makes a fill of 1 certain whatever was drawn.
            bool filled = std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_) < config_.fill ||
                          config_.fill >= 1.0f;
            if (config_.failNext > 0) {
                --config_.failNext;
                filled = false;
            }
            loaded(i, filled);
        } else if (s.state == State::Loaded && t - s.since >= config_.expireAfter) {
            expire(i);
        } else if (s.state == State::Idle && s.retryAt >= 0 && t >= s.retryAt) {
            load(i);
        }
    }
    Slot& video = slots_[kVideo];
    // The finish is reported once, and the reward goes with it. The slot stays Showing until the
    // player closes the ad, which is why the flag is needed.
    if (video.state == State::Showing && !videoFinished_ && t - video.since >= config_.videoLength) {
        videoFinished_ = true;
        const double amount = config_.rewardAmount;
        const std::string name = config_.rewardName;
        deliver([this, amount, name] {
            if (rewarded_) rewarded_->onRewardedVideoFinished(amount, name);
        });
    }
}

// A negative playedShare means no progress bar, as for an interstitial. The share is capped at 1
// because a video stays up after its end: 9 seconds into a 6 second video gives 1.5, drawn as a
// full bar.
void LocalAdNetwork::drawFullScreen(const Texture* art, float playedShare) {
    const auto w = static_cast<float>(screen().width), h = static_cast<float>(screen().height);
    gui::drawRect(Rect(0, 0, w, h), Color(0.02f, 0.04f, 0.08f, 1));
    if (art) gui::drawTexture(Rect(0, 0, w, h), *art);
    gui::Style title;
    title.fontSize = 64;
    title.alignment = TextAnchor::MiddleCenter;
    title.outlineWidth = 0.08f;
    gui::label(Rect(0, h * 0.08f, w, 120), creatives_.headline, title);
    gui::Style cta = title;
    cta.fontSize = 40;
    const Rect ctaRect(w * 0.2f, h * 0.78f, w * 0.6f, 96);
    gui::drawRect(ctaRect, Color(0.16f, 0.72f, 0.22f, 1));
    gui::label(ctaRect, creatives_.callToAction, cta);
    gui::Style tag;
    tag.fontSize = 22;
    tag.outlineWidth = 0.08f;
    gui::label(Rect(16, 16, 80, 30), "Ad", tag);
    if (playedShare >= 0) {
        gui::drawRect(Rect(0, h - 12, w, 12), Color(0, 0, 0, 0.6f));
        gui::drawRect(Rect(0, h - 12, w * std::min(1.0f, playedShare), 12), Color(1.0f, 0.8f, 0.2f, 1));
    }
}

void LocalAdNetwork::onGui() {
    gui::setDepth(cGuiDepth);
    const double t = now();
    if (interstitialOnScreen() || rewardedOnScreen()) {
        const bool video = rewardedOnScreen();
        const Slot& s = slots_[static_cast<std::size_t>(video ? kVideo : kInter)];
        const auto played = static_cast<float>((t - s.since) / config_.videoLength);
        drawFullScreen(video ? creatives_.rewarded.get() : creatives_.interstitial.get(),
                       video ? played : -1.0f);
        if (video) {
            // The card moves while it plays, so the player sees that something runs.
            const auto w = static_cast<float>(screen().width), h = static_cast<float>(screen().height);
            // The card enters from 120 pixels left of the screen and wraps at the right edge. At a
            // width of 768 it travels 888 pixels at 180 a second, so it starts again about every
            // 4.9 seconds.
            const float x = std::fmod(static_cast<float>(t - s.since) * 180.0f, w + 120.0f) - 120.0f;
            gui::drawRect(Rect(x, h * 0.62f, 120, 36), Color(0.92f, 0.2f, 0.2f, 1));
            gui::drawRect(Rect(x + 20, h * 0.62f - 24, 50, 24), Color(1, 1, 1, 1));
        }
        const Rect box = closeButtonRect();
        gui::drawRect(box, Color(0, 0, 0, 0.55f));
        gui::Style mark;
        mark.fontSize = 44;
        mark.alignment = TextAnchor::MiddleCenter;
        mark.outlineWidth = 0.06f;
        if (closable()) {
            gui::label(box, "X", mark);
            // Closing changes the slot at once, and with auto-cache it is already Loading again
            // when this returns.
            if (gui::hitArea(box)) close(video ? kVideo : kInter);
        } else {
            char left[8];
            // Rounded up, so a 3 second delay counts 3, 2, 1: after 0.4 seconds the 2.6 left shows
            // as 3. The X takes over before a 0 would appear.
            std::snprintf(left, sizeof left, "%d",
                          static_cast<int>(std::ceil(config_.closeDelay - (t - s.since))));
            gui::label(box, left, mark);
        }
    } else if (bannerOnScreen()) {
        const Rect r = bannerRect();
        gui::drawRect(r, Color(0.05f, 0.1f, 0.2f, 1));
        if (creatives_.banner) gui::drawTexture(r, *creatives_.banner);
        gui::Style tag;
        tag.fontSize = 18;
        tag.outlineWidth = 0.08f;
        gui::label(Rect(r.x + 8, r.y + 4, 60, 24), "Ad", tag);
        gui::Style text;
        text.fontSize = 30;
        text.alignment = TextAnchor::MiddleCenter;
        text.outlineWidth = 0.08f;
        gui::label(Rect(r.x + 150, r.y, r.width - 300, r.height), creatives_.headline, text);
        if (gui::hitArea(r))
            deliver([this] {
                if (banner_) banner_->onBannerClicked();
            });
    }
    // Drawn independently of the ads, so it can lie over one. The slot numbers follow the State
    // enum: 0 idle, 1 loading, 2 loaded, 3 showing.
    if (testScreen_) {
        gui::Style s;
        s.fontSize = 26;
        s.wordWrap = true;
        s.outlineWidth = 0.06f;
        gui::drawRect(Rect(40, 200, 688, 400), Color(0.1f, 0.1f, 0.15f, 0.92f));
        char text[256];
        std::snprintf(text, sizeof text,
                      "Ad network test screen\ninitialised: %s\nbanner %d  interstitial %d  video %d\n"
                      "fill %.2f  load %.1f s",
                      initialized_ ? "yes" : "no", static_cast<int>(slots_[kBanner].state),
                      static_cast<int>(slots_[kInter].state), static_cast<int>(slots_[kVideo].state),
                      config_.fill, config_.loadDelay);
        gui::label(Rect(60, 220, 648, 300), text, s);
        if (gui::button(Rect(284, 520, 200, 60), "Close")) testScreen_ = false;
    }
    gui::setDepth(0);
}

} // namespace eng
