#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/audio/audio_backend.h"

// The device backend as it runs, through SDL's disk driver: what the engine mixes for the
// device is written to a file, which is read back here.
namespace {
using eng::AudioClip;

class AudioDeviceTest : public ::testing::Test {
protected:
    std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("tollimere-heard-" + std::to_string(getpid()) + ".raw");
    std::unique_ptr<eng::AudioBackend> device;

    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
        std::string error;
        device = eng::makeSdlAudioBackend(4, error);
        ASSERT_TRUE(device) << error;
        EXPECT_EQ(device->channelCount(), 4);
    }
    void TearDown() override {
        device.reset();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove(out);
    }

    // The left channel of every frame written so far (the device is stereo at 44.1 kHz).
    std::vector<int> heard() const {
        std::ifstream in(out, std::ios::binary);
        std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<int> left(bytes.size() / 4);
        for (std::size_t i = 0; i < left.size(); ++i) {
            std::int16_t s;
            std::memcpy(&s, bytes.data() + i * 4, 2);
            left[i] = s;
        }
        return left;
    }
    // Waits (at most ten seconds) until what is heard from frame `from` on passes `done`, which
    // answers the frame where it is satisfied, or -1.
    long until(long from, const std::function<long(const std::vector<int>&, long)>& done) const {
        for (int tries = 0; tries < 1000; ++tries) {
            if (long at = done(heard(), from); at >= 0) return at;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ADD_FAILURE() << "not heard within ten seconds";
        return -1;
    }
    // The first frame at or after `from` that begins `count` frames near `level` (within 3).
    static std::function<long(const std::vector<int>&, long)> run(int level, long count) {
        return [level, count](const std::vector<int>& s, long from) -> long {
            long start = -1;
            for (long i = std::max(0L, from); i < static_cast<long>(s.size()); ++i) {
                if (std::abs(s[static_cast<std::size_t>(i)] - level) > 3)
                    start = -1;
                else if (start < 0)
                    start = i;
                if (start >= 0 && i - start + 1 >= count) return start;
            }
            return -1;
        };
    }
};

std::shared_ptr<const AudioClip> clip(std::vector<std::int16_t> samples) {
    return AudioClip::fromSamples("Tone", 44100, 1, std::move(samples));
}

TEST_F(AudioDeviceTest, PlaysAClipFromItsStartFrameAtItsVolumeThenFallsSilent) {
    std::vector<std::int16_t> ramp(2000);
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<std::int16_t>(8 * i);
    device->start(0, clip(ramp), 500, false, 0.5f, 1.0f);
    // Frame 500 sounds first, at half its level, rising by 4 a frame; 1,500 frames later silence.
    const long begin = until(0, [](const std::vector<int>& s, long) -> long {
        for (std::size_t i = 0; i < s.size(); ++i)
            if (s[i] != 0) return static_cast<long>(i);
        return -1;
    });
    ASSERT_GE(begin, 0);
    until(begin, run(0, 3000));
    const std::vector<int> s = heard();
    for (long k = 0; k < 1500; k += 100)
        EXPECT_NEAR(s[static_cast<std::size_t>(begin + k)], (500 + k) * 4, 3) << k;
    EXPECT_NEAR(s[static_cast<std::size_t>(begin + 1499)], 1999 * 4, 3);
    for (long k = 1501; k < 4000; ++k)
        ASSERT_EQ(s[static_cast<std::size_t>(begin + k)], 0) << k;
}

TEST_F(AudioDeviceTest, ChannelsAddUpLoopPauseResumeAndStop) {
    device->start(0, clip(std::vector<std::int16_t>(441, 4000)), 0, true, 1.0f, 1.0f);
    long at = until(0, run(4000, 5000)); // ten times the clip's length: it loops
    device->start(1, clip(std::vector<std::int16_t>(2000, 2000)), 0, false, 1.0f, 1.0f);
    at = until(at, run(6000, 1900));
    at = until(at, run(4000, 2000)); // the short one played out, the loop goes on
    device->pause(0);
    at = until(at, run(0, 2000));
    device->resume(0);
    at = until(at, run(4000, 2000));
    device->setVolume(0, 0.25f);
    at = until(at, run(1000, 2000));
    device->stop(0);
    until(at, run(0, 2000));
}

} // namespace
