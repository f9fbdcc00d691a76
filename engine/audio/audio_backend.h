#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace eng {

// What plays sound: a fixed number of mixer channels, each playing one clip. The audio sources
// keep the play state themselves (position, pause, delay, end); a backend only makes it heard.
// The null backend plays nothing and is the default, so headless runs behave exactly alike.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    virtual int channelCount() const = 0;
    // Whether it is given the clips' samples; one that is not never has them read.
    virtual bool playsSamples() const = 0;
    // Plays `clip` on `channel` from sample frame `startFrame`, at `volume` (0..1) and `pitch`
    // (the playback rate: 2 is an octave up and twice as fast).
    virtual void start(int channel, const std::shared_ptr<const AudioClip>& clip, std::int64_t startFrame,
                       bool loop, float volume, float pitch) = 0;
    virtual void stop(int channel) = 0;
    virtual void pause(int channel) = 0;
    virtual void resume(int channel) = 0;
    virtual void setVolume(int channel, float volume) = 0;
    // Where the channel sounds: -1 hard left, 0 the middle, 1 hard right.
    virtual void setPan(int channel, float pan) = 0;
};

class NullAudioBackend : public AudioBackend {
public:
    explicit NullAudioBackend(int channels = 32) : channels_(channels) {}
    const char* name() const override { return "null"; }
    int channelCount() const override { return channels_; }
    bool playsSamples() const override { return false; }
    void start(int, const std::shared_ptr<const AudioClip>&, std::int64_t, bool, float, float) override {}
    void stop(int) override {}
    void pause(int) override {}
    void resume(int) override {}
    void setVolume(int, float) override {}
    void setPan(int, float) override {}

private:
    int channels_;
};

// Opens the audio device through SDL2 (mixed by the engine); null with `error` set when there is none.
std::unique_ptr<AudioBackend> makeSdlAudioBackend(int channels, std::string& error);
// The platform's audio device, mixed by the engine (SDL2 on the desktop); null with `error` set
// when there is none.
std::unique_ptr<AudioBackend> makeDeviceAudioBackend(int channels, std::string& error);
// Frees what the device's library keeps for a thread that opened it and is about to end.
void releaseAudioThread();
// Opens the web page's audio through Web Audio (mixed by the engine), silent until the player's
// first touch, click or key; null with `error` set when the page has no Web Audio.
std::unique_ptr<AudioBackend> makeWebAudioBackend(int channels, std::string& error);

} // namespace eng
