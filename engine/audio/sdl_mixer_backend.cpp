// The audio device through SDL2_mixer: one mixer channel per pool channel. Clips are converted
// once to the device's format (and, for a pitch other than 1, resampled, which changes speed
// and tone together); a start at a later sample plays a view into that buffer.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"

namespace eng {
namespace {

using Buffer = std::vector<Uint8>;

// Each pool channel has a slot in playing_ that keeps its chunk and samples alive while the mixer
// reads them, and cache_ shares converted buffers between starts. Calls on a channel do nothing
// until open() has succeeded, because valid() checks opened_.
class SdlMixerBackend : public AudioBackend {
public:
    // Each failure undoes the steps before it, and opened_ is set last, so after a failed open()
    // the destructor has nothing left to close.
    bool open(int channels, std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            error = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        int freq = 0, ch = 0;
        Uint16 fmt = 0;
        // The device may run in another format than the one requested, so conversion uses what the
        // mixer reports. With 16-bit stereo, frameBytes_ is 16 / 8 * 2 = 4.
        Mix_QuerySpec(&freq, &fmt, &ch);
        freq_ = freq;
        format_ = fmt;
        deviceChannels_ = ch;
        frameBytes_ = SDL_AUDIO_BITSIZE(fmt) / 8 * ch;
        channels_ = Mix_AllocateChannels(channels);
        playing_.resize(static_cast<std::size_t>(channels_));
        opened_ = true;
        return true;
    }

    ~SdlMixerBackend() override {
        if (!opened_) return;
        // Channels stop before their buffers are dropped, and chunks are freed while the mixer is
        // still open.
        Mix_HaltChannel(-1);
        for (auto& p : playing_) release(p);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* name() const override { return "SDL_mixer"; }
    int channelCount() const override { return channels_; }

    void start(int channel, const std::shared_ptr<const AudioClip>& clip, std::int64_t startFrame, bool loop,
               float volume, float pitch) override {
        if (!valid(channel)) return;
        // The old sound stops even if the new one turns out to be silent. Halting comes before
        // release() so the mixer is not reading samples that are about to go.
        Mix_HaltChannel(channel);
        Playing& p = playing_[static_cast<std::size_t>(channel)];
        release(p);
        if (!clip || pitch <= 0.01f || clip->samples() == 0) return; // a frozen or empty clip is silent
        std::shared_ptr<Buffer> converted = convert(clip, pitch);
        if (!converted || converted->empty()) return;
        // The clip's start frame in the converted buffer's frames.
        double ratio = static_cast<double>(converted->size() / static_cast<std::size_t>(frameBytes_)) /
                       static_cast<double>(clip->samples());
        // Rounding to a whole frame before multiplying keeps the channels aligned. A 22050 Hz clip
        // on a 44100 Hz device at pitch 1 has a ratio of about 2, so start frame 1000 becomes
        // frame 2000, byte 8000 with 4-byte frames.
        auto offset = static_cast<std::size_t>(std::llround(static_cast<double>(startFrame) * ratio)) *
                      static_cast<std::size_t>(frameBytes_);
        // A start at or past the end plays from the beginning.
        if (offset >= converted->size()) offset = 0;
        // The mixer repeats just the chunk it is given, so a view from the offset would lose the
        // opening on later rounds. For ABCD starting at C the copy is CDAB. The copy also leaves
        // the cached buffer untouched, as other channels may be playing it.
        if (loop && offset > 0) {
            // Looping from the middle: play a copy that begins there and wraps round to it.
            auto rotated = std::make_shared<Buffer>(converted->begin() + static_cast<std::ptrdiff_t>(offset),
                                                    converted->end());
            rotated->insert(rotated->end(), converted->begin(), converted->begin() + static_cast<std::ptrdiff_t>(offset));
            converted = rotated;
            offset = 0;
        }
        // The chunk merely points into the buffer, so the slot must hold it for as long as the
        // chunk exists.
        p.buffer = converted;
        p.chunk = Mix_QuickLoad_RAW(converted->data() + offset, static_cast<Uint32>(converted->size() - offset));
        if (!p.chunk) return;
        Mix_Volume(channel, toMixVolume(volume));
        // A loop count of -1 repeats until halted, while 0 plays once.
        if (Mix_PlayChannel(channel, p.chunk, loop ? -1 : 0) < 0) {
            logLine(std::string("WARNING: audio channel did not start: ") + Mix_GetError());
            release(p);
        }
    }

    void stop(int channel) override {
        if (!valid(channel)) return;
        Mix_HaltChannel(channel);
        release(playing_[static_cast<std::size_t>(channel)]);
    }
    void pause(int channel) override {
        if (valid(channel)) Mix_Pause(channel);
    }
    void resume(int channel) override {
        if (valid(channel)) Mix_Resume(channel);
    }
    void setVolume(int channel, float volume) override {
        if (valid(channel)) Mix_Volume(channel, toMixVolume(volume));
    }

private:
    struct Playing {
        Mix_Chunk* chunk = nullptr;
        std::shared_ptr<Buffer> buffer;
    };
    struct Cached {
        // Weak, so the cache does not keep a clip loaded, and an expired pointer marks the entry
        // as stale.
        std::weak_ptr<const AudioClip> clip;
        std::shared_ptr<Buffer> buffer;
    };

    // Volumes outside 0 to 1 are clamped first. With the mixer's maximum of 128, 0.5 gives 64.
    static int toMixVolume(float v) { return static_cast<int>(std::lround(clamp01(v) * MIX_MAX_VOLUME)); }
    static float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
    bool valid(int channel) const { return opened_ && channel >= 0 && channel < channels_; }

    static void release(Playing& p) {
        if (p.chunk) Mix_FreeChunk(p.chunk); // a quick-loaded chunk does not own its samples
        p.chunk = nullptr;
        p.buffer.reset();
    }

    std::shared_ptr<Buffer> convert(const std::shared_ptr<const AudioClip>& clip, float pitch) {
        // Pitch is rounded to hundredths so that near-equal pitches share a buffer: 1.004 and 1.0
        // both give key 100. The source rate below is computed from this key, so a cached buffer
        // does not depend on which pitch came first.
        int pitchKey = static_cast<int>(std::lround(pitch * 100.0f));
        auto key = std::make_pair(clip->id(), pitchKey);
        if (auto it = cache_.find(key); it != cache_.end() && !it->second.clip.expired()) return it->second.buffer;
        // Forget buffers of clips that are gone.
        for (auto it = cache_.begin(); it != cache_.end();)
            it = it->second.clip.expired() ? cache_.erase(it) : std::next(it);
        // Declaring a false source rate is what changes the pitch. A 44100 Hz clip at 1.5 is
        // declared as 66150 Hz, so the stream yields two thirds as many frames and the clip plays
        // 1.5 times as fast.
        int srcRate = std::max(1, static_cast<int>(std::lround(clip->frequency() * pitchKey / 100.0)));
        SDL_AudioStream* s =
            SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), srcRate, format_,
                               static_cast<Uint8>(deviceChannels_), freq_);
        if (!s) {
            logLine(std::string("WARNING: audio clip ") + clip->name() + " cannot be converted: " + SDL_GetError());
            return nullptr;
        }
        const auto& d = clip->data();
        auto out = std::make_shared<Buffer>();
        // The flush pushes out the tail that the resampler holds back while waiting for more
        // input. Without it the end of the clip could be missing.
        if (SDL_AudioStreamPut(s, d.data(), static_cast<int>(d.size() * sizeof(std::int16_t))) == 0 &&
            SDL_AudioStreamFlush(s) == 0) {
            out->resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(s)));
            int got = SDL_AudioStreamGet(s, out->data(), static_cast<int>(out->size()));
            out->resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        }
        SDL_FreeAudioStream(s);
        // Drops a partial last frame, so the buffer length stays a multiple of frameBytes_, as the
        // offset arithmetic in start() expects.
        out->resize(out->size() / static_cast<std::size_t>(frameBytes_) * static_cast<std::size_t>(frameBytes_));
        cache_[key] = {clip, out};
        return out;
    }

    bool opened_ = false;
    int channels_ = 0;
    int freq_ = 44100;
    Uint16 format_ = AUDIO_S16SYS;
    int deviceChannels_ = 2;
    int frameBytes_ = 4;
    std::vector<Playing> playing_;
    std::map<std::pair<std::uint64_t, int>, Cached> cache_;
};

} // namespace

std::unique_ptr<AudioBackend> makeSdlMixerBackend(int channels, std::string& error) {
    auto b = std::make_unique<SdlMixerBackend>();
    if (!b->open(channels, error)) return nullptr;
    return b;
}

} // namespace eng
