/*
 * Keeps a source's play state and mirrors it onto a backend channel. `play` and `playDelayed` set
 * the state, `startSound` makes it heard, and `advance` moves the position on each late update,
 * ending or wrapping it at the clip's length. Position and state never come from the backend, so a
 * source without a channel runs on silently. Changes the backend cannot make to a running sound
 * (seek, pitch, loop) go through `refreshSound`, which starts it again.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/context.h"

namespace eng {

void AudioSource::setClip(std::shared_ptr<AudioClip> c) {
    if (c == clip_) return;
    // Stops first, because position, delay and channel belong to the old clip.
    stop();
    clip_ = std::move(c);
}

// Call this before using `channel_`: a number handed out by an earlier backend must not reach the
// new one.
int AudioSource::channel() {
    if (channel_ >= 0 && channelGeneration_ != audio().generation())
        channel_ = -1; // the backend was replaced
    return channel_;
}

void AudioSource::releaseChannel() {
    if (channel() >= 0) audio().releaseChannel(channel_);
    channel_ = -1;
}

void AudioSource::startSound() {
    restartOnResume_ = false;
    if (!clip_) return;
    AudioSystem& sys = audio();
    sys.adoptDevice(true); // the first sound waits for a device still opening: none is lost
    if (sys.backend().playsSamples() && !clip_->loadAudioData())
        return; // unreadable now: the state goes on silently
    if (channel() < 0) {
        channel_ = sys.acquireChannel();
        channelGeneration_ = sys.generation();
    }
    // No channel was free: the state still advances, unheard.
    if (channel_ < 0) return;
    sys.backend().setPan(channel_, pan_);
    sys.backend().start(channel_, clip_, timeSamples(), loop_, heardVolume(), pitch_);
}

// A waiting source needs nothing, as `startSound` reads the current values when the delay ends. A
// paused one only notes the change, since starting it now would make it heard.
void AudioSource::refreshSound() {
    if (state_ != State::Playing) return;
    if (paused_)
        restartOnResume_ = true;
    else
        startSound();
}

void AudioSource::play() {
    if (!clip_) return;
    if (paused_) {
        unPause();
        return;
    }
    // A stopped source keeps its position, so a seek made before `play` holds.
    if (state_ != State::Stopped) position_ = 0;
    state_ = State::Playing;
    delay_ = 0;
    startSound();
}

void AudioSource::playDelayed(float seconds) {
    if (!clip_) return;
    // Also true for NaN. Unlike `play`, this starts a paused source over instead of resuming it.
    if (!(seconds > 0)) {
        paused_ = false;
        if (state_ != State::Stopped) position_ = 0;
        state_ = State::Playing;
        delay_ = 0;
        startSound();
        return;
    }
    if (state_ != State::Stopped) position_ = 0;
    releaseChannel();
    paused_ = false;
    state_ = State::Waiting;
    delay_ = seconds;
}

void AudioSource::pause() {
    if (state_ == State::Stopped || paused_) return;
    paused_ = true;
    // A waiting source has no channel; the flag alone holds its delay, as `advance` returns early.
    if (state_ == State::Playing && channel() >= 0) audio().backend().pause(channel_);
}

void AudioSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    if (state_ != State::Playing) return;
    if (restartOnResume_ || channel() < 0)
        startSound();
    else
        audio().backend().resume(channel_);
}

void AudioSource::stop() {
    releaseChannel();
    state_ = State::Stopped;
    paused_ = false;
    restartOnResume_ = false;
    position_ = 0;
    delay_ = 0;
}

void AudioSource::setLoop(bool l) {
    if (l == loop_) return;
    loop_ = l;
    refreshSound();
}

void AudioSource::setVolume(float v) {
    volume_ = clamp01(v);
    if (channel() >= 0) audio().backend().setVolume(channel_, heardVolume());
}

void AudioSource::setMute(bool m) {
    mute_ = m;
    if (channel() >= 0) audio().backend().setVolume(channel_, heardVolume());
}

void AudioSource::setPanStereo(float p) {
    pan_ = std::isnan(p) ? 0.0f : clampf(p, -1.0f, 1.0f);
    if (channel() >= 0) audio().backend().setPan(channel_, pan_);
}

void AudioSource::setPitch(float p) {
    float np = clampf(p, 0.0f, 3.0f);
    if (np == pitch_) return;
    pitch_ = np;
    refreshSound();
}

void AudioSource::setTime(float seconds) {
    float len = clip_ ? clip_->length() : 0.0f;
    position_ = clampf(seconds, 0.0f, len);
    refreshSound();
}

std::int64_t AudioSource::timeSamples() const {
    if (!clip_) return 0;
    // The small addition keeps rounding from losing a frame: 4409.9999999 counts as 4410.
    auto frames = static_cast<std::int64_t>(std::floor(position_ * clip_->frequency() + 1e-6));
    return std::min(frames, clip_->samples());
}

void AudioSource::setTimeSamples(std::int64_t frames) {
    if (!clip_ || clip_->frequency() <= 0) return;
    frames = std::clamp<std::int64_t>(frames, 0, clip_->samples());
    position_ = static_cast<double>(frames) / clip_->frequency();
    refreshSound();
}

void AudioSource::advance(float seconds) {
    if (state_ == State::Stopped || paused_ || !clip_ || !(seconds > 0)) return;
    double dt = seconds;
    if (state_ == State::Waiting) {
        delay_ -= dt;
        if (delay_ > 1e-6) return;
        // The frame's time beyond the delay counts as played: with 0.1 s left and a 0.25 s frame,
        // 0.15 s goes to the position.
        dt = -delay_;
        delay_ = 0;
        state_ = State::Playing;
        startSound();
    }
    position_ += dt * pitch_;
    double len = clip_->length();
    // Within half a sample of the end counts as the end (frame times do not add up exactly).
    double halfSample = 0.5 / std::max(1, clip_->frequency());
    if (len - position_ > halfSample) return;
    // Wraps without touching the backend, which loops by itself: 2.5 s into a 2 s clip becomes
    // 0.5. Adding half a sample first sends a position just short of the end to 0. An empty clip
    // stops even when looping, as `fmod` by 0 is NaN.
    if (loop_ && len > 0)
        position_ = std::max(0.0, std::fmod(position_ + halfSample, len) - halfSample);
    else
        stop();
}

void AudioSource::onEnable() {
    if (playOnAwake_) play();
}

void AudioSource::lateUpdate() {
    advance(eng::time().unscaledDeltaTime);
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    // Harmless after `onDisable`: a second `stop` finds no channel to release.
    stop();
}

} // namespace eng
