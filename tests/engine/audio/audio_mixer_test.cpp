// The engine's mixer on its own: places, rates, loops and the limiter, read from its output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/audio_mixer.h"

namespace {
using eng::AudioClip;
using eng::AudioMixer;

std::shared_ptr<const AudioClip> clip(int rate, int channels, std::vector<std::int16_t> samples) {
    return AudioClip::fromSamples("Clip", rate, channels, std::move(samples));
}

// The next `frames` frames heard, past the limiter's lookahead.
std::vector<std::int16_t> mix(AudioMixer& m, int frames) {
    // The limiter holds sound back by this many frames. mix() asks for that many extra and drops
    // them from the front, two samples to a frame, so the first frame returned belongs to the
    // state the mixer was in when the call began, not to what an earlier call left in the
    // lookahead.
    const int late = AudioMixer::kLookahead - 1;
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames + late) * 2);
    m.mix(out.data(), frames + late);
    out.erase(out.begin(), out.begin() + 2 * late);
    return out;
}

void play(AudioMixer& m, int channel, const std::shared_ptr<const AudioClip>& c, bool loop = false,
          float volume = 1, float pitch = 1, std::int64_t from = 0) {
    // start() takes the voice by reference and hands back the one it replaces, so v holds the
    // channel's previous voice on return and lets go of it here. The volume is set first, so the
    // new voice sounds at the right level from its first frame.
    AudioMixer::Voice v = m.prepare(c, from, loop, pitch);
    m.setVolume(channel, volume);
    m.start(channel, v);
}

TEST(AudioMixer, PlacesAMonoSoundAndKeepsAStereoOnesSides) {
    // Panning only lowers the side turned away from: 0.5 leaves the right at 8000 and halves the
    // left to 4000, and -0.25 takes a quarter off the right, giving 6000.
    const struct {
        float pan;
        int left, right;
    } places[] = {{0, 8000, 8000}, {-1, 8000, 0}, {1, 0, 8000}, {0.5f, 4000, 8000}, {-0.25f, 8000, 6000}};
    for (const auto& p : places) {
        AudioMixer m(2, 44100);
        m.setPan(0, p.pan);
        play(m, 0, clip(44100, 1, std::vector<std::int16_t>(100, 8000)));
        const auto out = mix(m, 10);
        // Samples 10 and 11 are the left and right of frame 5.
        EXPECT_EQ(out[10], p.left) << p.pan;
        EXPECT_EQ(out[11], p.right) << p.pan;
    }
    AudioMixer m(2, 44100);
    std::vector<std::int16_t> stereo;
    for (int i = 0; i < 100; ++i)
        stereo.insert(stereo.end(), {3000, -5000});
    play(m, 1, clip(44100, 2, stereo));
    const auto out = mix(m, 10);
    EXPECT_EQ(out[4], 3000);
    EXPECT_EQ(out[5], -5000);
}

TEST(AudioMixer, ResamplesForTheOutputRateAndThePitchAndLoops) {
    // Length out is 1,000 * 44100 / clipRate / pitch, so a 22050 Hz clip lasts 2,000 frames at
    // pitch 1 and 1,000 at pitch 2.
    const struct {
        int clipRate;
        float pitch;
        int heardFrames; // of a 1,000-frame clip at 44.1 kHz out
    } rates[] = {{44100, 1, 1000}, {22050, 1, 2000}, {44100, 2, 500}, {22050, 2, 1000}};
    for (const auto& r : rates) {
        AudioMixer m(1, 44100);
        std::vector<std::int16_t> ramp(1000);
        // The ramp begins at 10, not 0, because the count below takes a zero sample for silence.
        for (std::size_t i = 0; i < ramp.size(); ++i)
            ramp[i] = static_cast<std::int16_t>(10 + 10 * i);
        play(m, 0, clip(r.clipRate, 1, ramp), false, 1, r.pitch);
        const auto out = mix(m, 3000);
        int heard = 0;
        for (std::size_t f = 0; f < 3000; ++f)
            heard += out[2 * f] != 0;
        EXPECT_NEAR(heard, r.heardFrames, 1) << r.clipRate << " at pitch " << r.pitch;
        // Output frame 2 reads the clip at position 2 * step. A step of 0.5 lands on sample 1
        // (20), a step of 2 on sample 4 (50) and a step of 1 on sample 2 (30).
        EXPECT_EQ(out[2 * 2], r.clipRate == 22050 && r.pitch == 1   ? 20
                              : r.pitch == 2 && r.clipRate == 44100 ? 50
                                                                    : 30)
            << "in between samples the clip is read in a straight line";
    }
    AudioMixer m(1, 44100);
    // 3,000 frames pass the 300-frame clip's seam many times, and a missing or blended frame there
    // would differ from 1000.
    play(m, 0, clip(44100, 1, std::vector<std::int16_t>(300, 1000)), true);
    const auto out = mix(m, 3000);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::int16_t v) { return v == 1000; }))
        << "a loop has no gap";
}

// Channels that add up past full scale are held under the ceiling, never cut off flat, and the
// level comes back once they are quiet again.
TEST(AudioMixer, TheLimiterKeepsEverySampleUnderTheCeilingAndLetsGoAfter) {
    AudioMixer m(4, 44100);
    std::vector<std::int16_t> loud(44100), quiet(44100 * 2, 4000);
    // Three of these sines in step add up to 90000, far beyond 16 bits, for one second. The quiet
    // clip lasts two, so it is alone in the second half.
    for (std::size_t i = 0; i < loud.size(); ++i)
        loud[i] = static_cast<std::int16_t>(
            std::lround(30000 * std::sin(2 * 3.14159265 * 440 * static_cast<double>(i) / 44100)));
    for (int c = 0; c < 3; ++c)
        play(m, c, clip(44100, 1, loud));
    play(m, 3, clip(44100, 1, quiet));
    const auto out = mix(m, 44100 * 2);
    const int ceiling = static_cast<int>(AudioMixer::kCeiling * 32768);
    int peak = 0, run = 0, longestRun = 0;
    for (std::size_t i = 0; i < out.size(); ++i)
        peak = std::max(peak, std::abs(static_cast<int>(out[i])));
    for (std::size_t f = 0; f < 44100 * 2; ++f) { // the left side's runs of samples at the peak
        // A half wave at 440 Hz is about 50 frames, so a sum cut off at the ceiling would sit
        // there for dozens of frames, while a sine turned down as a whole touches its peak only
        // briefly.
        run = std::abs(static_cast<int>(out[2 * f])) >= peak - 1 ? run + 1 : 0;
        longestRun = std::max(longestRun, run);
    }
    EXPECT_LE(peak, ceiling);
    EXPECT_GT(peak, ceiling - 200) << "loud is still loud";
    EXPECT_LE(longestRun, 2) << "no flat tops";
    // Three quarters of a second after the loud part the quiet channel is at its own level again.
    EXPECT_NEAR(out[2 * (44100 + 33075)], 4000, 10);
    EXPECT_NEAR(out[2 * (44100 * 2 - 1)], 4000, 2);
}

TEST(AudioMixer, PauseStartAndAnEmptyVoice) {
    AudioMixer m(1, 44100);
    play(m, 0, clip(44100, 1, std::vector<std::int16_t>(100, 500)), true);
    m.pause(0, true);
    EXPECT_EQ(mix(m, 10)[0], 0);
    m.pause(0, false);
    EXPECT_EQ(mix(m, 10)[0], 500);
    // Starting an empty voice silences the channel, and the swap leaves the looping clip's samples
    // in `none`.
    AudioMixer::Voice none;
    m.start(0, none);
    EXPECT_EQ(mix(m, 10)[0], 0);
    EXPECT_TRUE(none.samples) << "what played comes back to be let go of";
    play(m, 0, nullptr);
    play(m, 5, clip(44100, 1, std::vector<std::int16_t>(100, 500))); // no such channel: ignored
    EXPECT_EQ(mix(m, 10)[0], 0);
}

} // namespace
