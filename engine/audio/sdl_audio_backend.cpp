// The audio device through SDL2, mixed here: each channel plays a clip converted once to the
// device's format (and, for a pitch other than 1, resampled, which changes speed and tone
// together), added into the device's buffer at its volume. A start at a later sample plays on
// from there; a looping one wraps round to the clip's start.
#include <SDL.h>

#include <cmath>
#include <map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"

namespace eng {
namespace {

using Buffer = std::vector<Uint8>;

class SdlAudioBackend : public AudioBackend {
public:
    bool open(int channels, std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        SDL_AudioSpec want{}, have{};
        want.freq = 44100;
        want.format = AUDIO_S16SYS; // the one format mixed here; SDL converts for a device that wants another
        want.channels = 2;
        want.samples = 1024;
        want.callback = [](void* self, Uint8* out, int bytes) { static_cast<SdlAudioBackend*>(self)->mix(out, bytes); };
        want.userdata = this;
        channels_ = std::max(0, channels);
        playing_.resize(static_cast<std::size_t>(channels_));
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
        if (device_ == 0) {
            error = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        freq_ = have.freq;
        deviceChannels_ = have.channels;
        frameBytes_ = static_cast<int>(sizeof(Sint16)) * deviceChannels_;
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    ~SdlAudioBackend() override {
        if (device_ == 0) return;
        SDL_CloseAudioDevice(device_); // the mixing stops before the buffers go
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* name() const override { return "SDL"; }
    int channelCount() const override { return channels_; }
    bool playsSamples() const override { return true; }

    void start(int channel, const std::shared_ptr<const AudioClip>& clip, std::int64_t startFrame, bool loop,
               float volume, float pitch) override {
        if (!valid(channel)) return;
        std::shared_ptr<Buffer> converted;
        std::size_t offset = 0;
        if (clip && pitch > 0.01f && clip->samples() > 0) { // a frozen or empty clip is silent
            converted = convert(clip, pitch);
            if (converted && !converted->empty()) {
                // The clip's start frame in the converted buffer's frames.
                const double ratio = static_cast<double>(converted->size() / static_cast<std::size_t>(frameBytes_)) /
                                     static_cast<double>(clip->samples());
                offset = static_cast<std::size_t>(std::llround(static_cast<double>(startFrame) * ratio)) *
                         static_cast<std::size_t>(frameBytes_);
                if (offset >= converted->size()) offset = 0;
            } else {
                converted.reset();
            }
        }
        Channel next{converted, offset, loop, toMixVolume(volume), false};
        SDL_LockAudioDevice(device_);
        std::swap(at(channel), next);
        SDL_UnlockAudioDevice(device_);
    } // the buffer the channel played before goes here, outside the device's lock

    void stop(int channel) override {
        if (!valid(channel)) return;
        std::shared_ptr<Buffer> was;
        SDL_LockAudioDevice(device_);
        was.swap(at(channel).buffer);
        SDL_UnlockAudioDevice(device_);
    }
    void pause(int channel) override { change(channel, [](Channel& c) { c.paused = true; }); }
    void resume(int channel) override { change(channel, [](Channel& c) { c.paused = false; }); }
    void setVolume(int channel, float volume) override {
        const int v = toMixVolume(volume);
        change(channel, [v](Channel& c) { c.volume = v; });
    }

private:
    struct Channel {
        std::shared_ptr<Buffer> buffer; // none: silent
        std::size_t position = 0;       // in bytes
        bool loop = false;
        int volume = SDL_MIX_MAXVOLUME;
        bool paused = false;
    };
    struct Cached {
        std::weak_ptr<const AudioClip> clip;
        std::shared_ptr<Buffer> buffer;
    };

    static int toMixVolume(float v) { return static_cast<int>(std::lround((v < 0 ? 0 : v > 1 ? 1 : v) * SDL_MIX_MAXVOLUME)); }
    bool valid(int channel) const { return device_ != 0 && channel >= 0 && channel < channels_; }
    Channel& at(int channel) { return playing_[static_cast<std::size_t>(channel)]; }
    template <class F>
    void change(int channel, F f) {
        if (!valid(channel)) return;
        SDL_LockAudioDevice(device_);
        f(at(channel));
        SDL_UnlockAudioDevice(device_);
    }

    // On the device's thread, under its lock: every sounding channel added in, clipped.
    void mix(Uint8* out, int bytes) {
        SDL_memset(out, 0, static_cast<std::size_t>(bytes));
        const auto want = static_cast<std::size_t>(bytes);
        for (Channel& c : playing_) {
            if (!c.buffer || c.paused) continue;
            const Buffer& b = *c.buffer;
            for (std::size_t done = 0; done < want;) {
                if (c.position >= b.size()) {
                    if (!c.loop) break; // played out: silent until started again
                    c.position = 0;
                }
                const std::size_t n = std::min(want - done, b.size() - c.position);
                SDL_MixAudioFormat(out + done, b.data() + c.position, AUDIO_S16SYS, static_cast<Uint32>(n), c.volume);
                done += n;
                c.position += n;
            }
        }
    }

    std::shared_ptr<Buffer> convert(const std::shared_ptr<const AudioClip>& clip, float pitch) {
        int pitchKey = static_cast<int>(std::lround(pitch * 100.0f));
        auto key = std::make_pair(clip->id(), pitchKey);
        if (auto it = cache_.find(key); it != cache_.end() && !it->second.clip.expired()) return it->second.buffer;
        // Forget buffers of clips that are gone.
        for (auto it = cache_.begin(); it != cache_.end();)
            it = it->second.clip.expired() ? cache_.erase(it) : std::next(it);
        int srcRate = std::max(1, static_cast<int>(std::lround(clip->frequency() * pitchKey / 100.0)));
        SDL_AudioStream* s = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), srcRate, AUDIO_S16SYS,
                                                static_cast<Uint8>(deviceChannels_), freq_);
        if (!s) {
            logLine(std::string("WARNING: audio clip ") + clip->name() + " cannot be converted: " + SDL_GetError());
            return nullptr;
        }
        const auto& d = clip->data();
        auto out = std::make_shared<Buffer>();
        if (SDL_AudioStreamPut(s, d.data(), static_cast<int>(d.size() * sizeof(std::int16_t))) == 0 &&
            SDL_AudioStreamFlush(s) == 0) {
            out->resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(s)));
            int got = SDL_AudioStreamGet(s, out->data(), static_cast<int>(out->size()));
            out->resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        }
        SDL_FreeAudioStream(s);
        out->resize(out->size() / static_cast<std::size_t>(frameBytes_) * static_cast<std::size_t>(frameBytes_));
        cache_[key] = {clip, out};
        return out;
    }

    SDL_AudioDeviceID device_ = 0;
    int channels_ = 0;
    int freq_ = 44100;
    int deviceChannels_ = 2;
    int frameBytes_ = 4;
    std::vector<Channel> playing_; // touched under the device's lock once it runs
    std::map<std::pair<std::uint64_t, int>, Cached> cache_;
};

} // namespace

std::unique_ptr<AudioBackend> makeSdlAudioBackend(int channels, std::string& error) {
    auto b = std::make_unique<SdlAudioBackend>();
    if (!b->open(channels, error)) return nullptr;
    return b;
}

} // namespace eng
