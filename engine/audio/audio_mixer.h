#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace eng {

// The engine's mixer, for any backend that is asked for sound (a device's callback, a web
// page's audio graph): a fixed number of channels, each playing one clip, resampled for its
// pitch, placed left or right, added up in floating point and brought to 16-bit stereo through
// a limiter, so that sounds meeting at their loudest duck for a moment instead of clipping.
// The limiter looks kLookahead frames ahead, which is how late everything is heard. It takes
// no lock: a backend that mixes on another thread holds its own around every call.
class AudioMixer {
public:
    // Everything the limiter lets through stays at or below this (-1 dBFS).
    static constexpr float kCeiling = 0.891f;
    static constexpr int kLookahead = 64; // frames: 1.5 ms at 44.1 kHz

    AudioMixer(int channels, int rate);

    int channelCount() const { return static_cast<int>(channels_.size()); }
    int rate() const { return rate_; }

    // What `start` swaps in: the clip's samples copied once (a clip may let go of its own while
    // it plays), made on the caller's thread and outside any lock.
    struct Voice {
        std::shared_ptr<const std::vector<std::int16_t>> samples; // none: silent
        int clipChannels = 1;
        double step = 1;     // clip frames per output frame
        double position = 0; // in clip frames
        bool loop = false;
    };
    Voice prepare(const std::shared_ptr<const AudioClip>& clip, std::int64_t startFrame, bool loop,
                  float pitch);
    // Puts `voice` on `channel`, playing (it gets back what played there, to be let go of
    // outside a lock); an empty voice stops the channel. Its volume and place are kept.
    void start(int channel, Voice& voice);
    void pause(int channel, bool paused);
    void setVolume(int channel, float volume);
    // -1 is hard left, 0 the middle (both sides at full level), 1 hard right.
    void setPan(int channel, float pan);

    // `frames` frames of interleaved stereo.
    void mix(std::int16_t* out, int frames);

private:
    struct Channel {
        Voice voice;
        float volume = 1;
        float pan = 0;
        bool paused = false;
    };
    struct Cached {
        std::weak_ptr<const AudioClip> clip;
        std::shared_ptr<const std::vector<std::int16_t>> samples;
    };
    Channel* at(int channel);
    // Adds the channel into the left and right sums; false once it has played out.
    void add(Channel& c, float* sum, int frames);

    int rate_;
    std::vector<Channel> channels_;
    // The limiter's gain for one frame just added up; the frame comes out kLookahead - 1 frames later.
    float limit(float left, float right);

    std::vector<float> sum_;
    // The limiter's last kLookahead frames: their samples, the gain each needs, and the least of
    // those over the frames before, all in rings at frame `ring_`.
    std::vector<float> delayed_, needed_, least_;
    std::size_t ring_ = 0;
    float gain_ = 1; // rising back after each duck
    float release_;  // how much of the way back to 1 the gain goes each frame
    std::map<std::uint64_t, Cached> cache_;
};

} // namespace eng
