// The audio device through SDL2, fed by the engine's mixer on the device's thread. The device
// is asked for 16-bit stereo (SDL converts for one that wants another layout); its rate is
// whatever it prefers, and the mixer resamples to it.
#include <SDL.h>

#include <utility>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_mixer.h"

namespace eng {
namespace {

class SdlAudioBackend : public AudioBackend {
public:
    bool open(int channels, std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        SDL_AudioSpec want{}, have{};
        want.freq = 44100;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = [](void* self, Uint8* out, int bytes) {
            static_cast<SdlAudioBackend*>(self)->mixer_->mix(
                reinterpret_cast<std::int16_t*>(out), bytes / static_cast<int>(2 * sizeof(std::int16_t)));
        };
        want.userdata = this;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (device_ == 0) {
            error = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        mixer_ = std::make_unique<AudioMixer>(channels, have.freq);
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    ~SdlAudioBackend() override {
        if (device_ == 0) return;
        SDL_CloseAudioDevice(device_); // the mixing stops before the mixer goes
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* name() const override { return "SDL"; }
    int channelCount() const override { return mixer_ ? mixer_->channelCount() : 0; }
    bool playsSamples() const override { return true; }

    void start(int channel, const std::shared_ptr<const AudioClip>& clip, std::int64_t startFrame, bool loop,
               float volume, float pitch) override {
        if (!mixer_) return;
        AudioMixer::Voice voice = mixer_->prepare(clip, startFrame, loop, pitch);
        locked([&] {
            mixer_->setVolume(channel, volume);
            mixer_->start(channel, voice);
        });
    } // what the channel played before goes here, outside the device's lock

    void stop(int channel) override {
        AudioMixer::Voice none;
        locked([&] { mixer_->start(channel, none); });
    } // the same
    void pause(int channel) override {
        locked([&] { mixer_->pause(channel, true); });
    }
    void resume(int channel) override {
        locked([&] { mixer_->pause(channel, false); });
    }
    void setVolume(int channel, float volume) override {
        locked([&] { mixer_->setVolume(channel, volume); });
    }
    void setPan(int channel, float pan) override {
        locked([&] { mixer_->setPan(channel, pan); });
    }

private:
    template <class F> void locked(F f) {
        if (!mixer_) return;
        SDL_LockAudioDevice(device_);
        f();
        SDL_UnlockAudioDevice(device_);
    }

    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<AudioMixer> mixer_; // touched under the device's lock once it runs
};

} // namespace

std::unique_ptr<AudioBackend> makeSdlAudioBackend(int channels, std::string& error) {
    auto b = std::make_unique<SdlAudioBackend>();
    if (!b->open(channels, error)) return nullptr;
    return b;
}

std::unique_ptr<AudioBackend> makeDeviceAudioBackend(int channels, std::string& error) {
    return makeSdlAudioBackend(channels, error);
}

// What SDL keeps for a thread (its error text): it frees it only for its own threads.
void releaseAudioThread() {
    SDL_TLSCleanup();
}

} // namespace eng
