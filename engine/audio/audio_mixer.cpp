#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr float kFullScale = 32768.0f;
constexpr double kReleaseSeconds = 0.12; // how fast the limiter lets go after a peak

float clamp01f(float v) {
    return v < 0 ? 0 : v > 1 ? 1 : v;
}

} // namespace

AudioMixer::AudioMixer(int channels, int rate)
    : rate_(std::max(1, rate)), channels_(static_cast<std::size_t>(std::max(0, channels))),
      delayed_(2 * kLookahead, 0.0f), needed_(kLookahead, 1.0f), least_(kLookahead, 1.0f),
      release_(static_cast<float>(1.0 - std::exp(-1.0 / (kReleaseSeconds * rate_)))) {}

AudioMixer::Channel* AudioMixer::at(int channel) {
    return channel >= 0 && channel < channelCount() ? &channels_[static_cast<std::size_t>(channel)] : nullptr;
}

AudioMixer::Voice AudioMixer::prepare(const std::shared_ptr<const AudioClip>& clip, std::int64_t startFrame,
                                      bool loop, float pitch) {
    Voice v;
    v.loop = loop;
    if (!clip || !(pitch > 0.01f) || clip->samples() <= 0 || clip->channels() <= 0)
        return v; // frozen or empty: silent
    auto it = cache_.find(clip->id());
    if (it == cache_.end() || it->second.clip.expired()) {
        for (auto c = cache_.begin(); c != cache_.end();) // forget the samples of clips that are gone
            c = c->second.clip.expired() ? cache_.erase(c) : std::next(c);
        const std::vector<std::int16_t>& data = clip->data();
        if (data.empty()) return v;
        it = cache_
                 .insert_or_assign(clip->id(),
                                   Cached{clip, std::make_shared<const std::vector<std::int16_t>>(data)})
                 .first;
    }
    v.samples = it->second.samples;
    v.clipChannels = clip->channels();
    v.step = static_cast<double>(clip->frequency()) * pitch / rate_;
    const auto frames = static_cast<std::int64_t>(v.samples->size()) / v.clipChannels;
    v.position = startFrame >= 0 && startFrame < frames ? static_cast<double>(startFrame) : 0.0;
    return v;
}

void AudioMixer::start(int channel, Voice& voice) {
    if (Channel* c = at(channel)) {
        std::swap(c->voice, voice);
        c->paused = false;
    }
}

void AudioMixer::pause(int channel, bool paused) {
    if (Channel* c = at(channel)) c->paused = paused;
}

void AudioMixer::setVolume(int channel, float volume) {
    if (Channel* c = at(channel)) c->volume = clamp01f(volume);
}

void AudioMixer::setPan(int channel, float pan) {
    if (Channel* c = at(channel)) c->pan = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
}

void AudioMixer::add(Channel& c, float* sum, int frames) {
    Voice& v = c.voice;
    const std::vector<std::int16_t>& s = *v.samples;
    const auto n = static_cast<std::int64_t>(s.size()) / v.clipChannels;
    const std::size_t right = v.clipChannels > 1 ? 1 : 0; // a mono clip sounds the same on both sides
    // The middle is full level on both sides; a placed sound fades on the far side.
    const float gainL = c.volume * (c.pan > 0 ? 1 - c.pan : 1);
    const float gainR = c.volume * (c.pan < 0 ? 1 + c.pan : 1);
    for (int f = 0; f < frames; ++f) {
        if (v.position >= static_cast<double>(n)) {
            if (!v.loop) {
                v.samples.reset(); // played out: silent until started again
                return;
            }
            v.position = std::fmod(v.position, static_cast<double>(n));
        }
        const auto i = static_cast<std::int64_t>(v.position);
        const auto frac = static_cast<float>(v.position - static_cast<double>(i));
        std::int64_t j = i + 1;
        if (j >= n) j = v.loop ? 0 : i;
        const std::size_t a = static_cast<std::size_t>(i * v.clipChannels),
                          b = static_cast<std::size_t>(j * v.clipChannels);
        const float l = s[a] + frac * static_cast<float>(s[b] - s[a]);
        const float r = s[a + right] + frac * static_cast<float>(s[b + right] - s[a + right]);
        sum[2 * f] += l * gainL;
        sum[2 * f + 1] += r * gainR;
        v.position += v.step;
    }
}

// A peak needs its gain (ceiling / peak) by the time it comes out. The least gain over the
// frames before each frame, averaged over as many frames again, falls smoothly to that need
// ahead of the peak and is at or under it when the peak comes; after it, the gain rises back
// slowly. So no sample passes the ceiling and none is cut off flat.
float AudioMixer::limit(float left, float right) {
    constexpr auto n = static_cast<std::size_t>(kLookahead);
    const float ceiling = kCeiling * kFullScale, peak = std::max(std::fabs(left), std::fabs(right));
    needed_[ring_] = peak > ceiling ? ceiling / peak : 1.0f;
    least_[ring_] = *std::min_element(needed_.begin(), needed_.end());
    float sum = 0;
    for (float g : least_)
        sum += g;
    const float smooth = sum >= static_cast<float>(n) ? 1.0f : sum / static_cast<float>(n);
    gain_ = std::min(smooth, gain_ + (1 - gain_) * release_);
    delayed_[2 * ring_] = left;
    delayed_[2 * ring_ + 1] = right;
    ring_ = (ring_ + 1) % n; // now the oldest frame, kLookahead - 1 frames before this one
    return gain_;
}

void AudioMixer::mix(std::int16_t* out, int frames) {
    if (frames <= 0) return;
    sum_.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
    for (Channel& c : channels_)
        if (c.voice.samples && !c.paused) add(c, sum_.data(), frames);
    const float ceiling = kCeiling * kFullScale;
    for (std::size_t f = 0; f < static_cast<std::size_t>(frames); ++f) {
        const float g = limit(sum_[2 * f], sum_[2 * f + 1]);
        const float l = delayed_[2 * ring_], r = delayed_[2 * ring_ + 1];
        out[2 * f] = static_cast<std::int16_t>(std::lround(std::clamp(l * g, -ceiling, ceiling)));
        out[2 * f + 1] = static_cast<std::int16_t>(std::lround(std::clamp(r * g, -ceiling, ceiling)));
    }
}

} // namespace eng
