/*
 * Steps audio sources through whole engine frames on the silent backend and checks their state,
 * their channels and their clips. One fixture holds a context with a single source and a
 * one-second clip, and each test moves time on only by running frames, so the results do not
 * depend on real time. Most playback rules are written as scripts of operations with the state
 * expected after each one. The file tests write small WAVs into a folder of their own, point the
 * resource root at it, and load them by resource path, by folder or by plain file name.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/app/frame_loop.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace {
using eng::AudioClip;
using eng::AudioSource;

constexpr float kDt = 0.1f; // frame step; 0.1 s keeps the numbers readable

// One second of silence at 1000 Hz: sample positions are milliseconds.
std::shared_ptr<AudioClip> secondClip() {
    return AudioClip::fromSamples("Beep", 1000, 1, std::vector<std::int16_t>(1000, 0));
}

// Each test gets a new context and source. The source has already been through one frame when the
// test body begins, and that frame does not set it playing.
class AudioSourceTest : public ::testing::Test {
protected:
    // ctx has to be declared before src, whose initializer creates the object in ctx's scene. src
    // is a plain pointer into that scene and must not be used after ctx is gone.
    eng::Context ctx{1};
    AudioSource* src = ctx.scene().createObject("Speaker")->addComponent<AudioSource>();
    void SetUp() override {
        src->setClip(secondClip());
        eng::runFrame(ctx, kDt); // the source starts; from now on it advances after each frame's updates
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            eng::runFrame(ctx, kDt);
    }
};

TEST_F(AudioSourceTest, DefaultsToTheSilentBackend) {
    EXPECT_STREQ(eng::audio().backend().name(), "null");
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->time(), 0.0f);
}

// A script of operations and what the source reads after each step.
struct Step {
    // The operation applied to the source before the two expected values are checked.
    enum Op { Frames, Play, PlayDelayed, Pause, UnPause, Stop, Loop, Pitch, SetTime, SetSamples } op;
    // Its meaning depends on op: a number of frames, seconds for PlayDelayed and SetTime, a factor
    // for Pitch, a sample position for SetSamples, and on or off for Loop. Play, Pause, UnPause
    // and Stop ignore it.
    float arg;
    // Expected isPlaying() after the step. A source waiting out a delay counts as playing, a
    // paused one does not.
    bool playing;
    // Expected time() in seconds of the clip, not of the game clock, so pitch scales it.
    float time;
};

struct ScriptCase {
    // Becomes part of the test's name, so it must be unique among the scripts and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    std::vector<Step> steps;
};

class AudioScriptTest : public AudioSourceTest, public ::testing::WithParamInterface<ScriptCase> {};

// The source is not reset between steps, so each expectation builds on all steps before it.
TEST_P(AudioScriptTest, StateMachineFollowsTheFrameClock) {
    int i = 0;
    for (const Step& s : GetParam().steps) {
        switch (s.op) {
        case Step::Frames:
            frames(static_cast<int>(s.arg));
            break;
        case Step::Play:
            src->play();
            break;
        case Step::PlayDelayed:
            src->playDelayed(s.arg);
            break;
        case Step::Pause:
            src->pause();
            break;
        case Step::UnPause:
            src->unPause();
            break;
        case Step::Stop:
            src->stop();
            break;
        case Step::Loop:
            src->setLoop(s.arg != 0);
            break;
        case Step::Pitch:
            src->setPitch(s.arg);
            break;
        case Step::SetTime:
            src->setTime(s.arg);
            break;
        case Step::SetSamples:
            src->setTimeSamples(static_cast<std::int64_t>(s.arg));
            break;
        }
        // EXPECT lets the script run on after a mismatch. The first step reported is the one to
        // look at, since later ones may fail only as a result of it.
        EXPECT_EQ(src->isPlaying(), s.playing) << "step " << i;
        // The tolerance covers the rounding that builds up when 0.1f is added frame after frame.
        EXPECT_NEAR(src->time(), s.time, 1e-4f) << "step " << i;
        ++i;
    }
}

using S = Step;
// Every frame adds 0.1 s times the pitch, and a clip that reaches 1.0 s ends and reads 0. With
// looping on, 12 frames give 1.2 s, which wraps to 0.2. A delay of 0.5 s uses up five frames, so
// the sixth reads 0.1 and nine more end the clip. Pausing a 0.3 s delay after one frame keeps the
// remaining 0.2 s, so after resuming two frames still read 0 and the next two reach 0.2. A seek to
// 7 s stops at the clip's length of 1.0, and one to -1 at 0.
INSTANTIATE_TEST_SUITE_P(
    Scripts, AudioScriptTest,
    ::testing::Values(
        ScriptCase{"PlaysAndEndsAtItsLength",
                   {{S::Play, 0, true, 0},
                    {S::Frames, 3, true, 0.3f},
                    {S::Frames, 6, true, 0.9f},
                    {S::Frames, 1, false, 0},
                    {S::Frames, 2, false, 0}}},
        ScriptCase{"LoopWrapsAndKeepsPlaying",
                   {{S::Loop, 1, false, 0}, {S::Play, 0, true, 0}, {S::Frames, 12, true, 0.2f}}},
        ScriptCase{"PauseKeepsThePosition",
                   {{S::Play, 0, true, 0},
                    {S::Frames, 4, true, 0.4f},
                    {S::Pause, 0, false, 0.4f},
                    {S::Frames, 5, false, 0.4f},
                    {S::UnPause, 0, true, 0.4f},
                    {S::Frames, 2, true, 0.6f}}},
        ScriptCase{"PlayOnPausedResumes",
                   {{S::Play, 0, true, 0},
                    {S::Frames, 3, true, 0.3f},
                    {S::Pause, 0, false, 0.3f},
                    {S::Play, 0, true, 0.3f},
                    {S::Frames, 1, true, 0.4f}}},
        ScriptCase{"PlayOnPlayingStartsOver",
                   {{S::Play, 0, true, 0}, {S::Frames, 3, true, 0.3f}, {S::Play, 0, true, 0}}},
        ScriptCase{"StopRewinds",
                   {{S::Play, 0, true, 0},
                    {S::Frames, 3, true, 0.3f},
                    {S::Stop, 0, false, 0},
                    {S::Frames, 2, false, 0},
                    {S::UnPause, 0, false, 0}}},
        ScriptCase{"DelayedStartsAfterItsDelay",
                   {{S::PlayDelayed, 0.5f, true, 0},
                    {S::Frames, 4, true, 0},
                    {S::Frames, 1, true, 0},
                    {S::Frames, 1, true, 0.1f},
                    {S::Frames, 9, false, 0}}},
        ScriptCase{"DelayedPausedWaits",
                   {{S::PlayDelayed, 0.3f, true, 0},
                    {S::Frames, 1, true, 0},
                    {S::Pause, 0, false, 0},
                    {S::Frames, 10, false, 0},
                    {S::UnPause, 0, true, 0},
                    {S::Frames, 2, true, 0},
                    {S::Frames, 2, true, 0.2f}}},
        ScriptCase{"PitchScalesTheClock",
                   {{S::Pitch, 2, false, 0},
                    {S::Play, 0, true, 0},
                    {S::Frames, 3, true, 0.6f},
                    {S::Frames, 2, false, 0}}},
        ScriptCase{"StartsFromASetPosition",
                   {{S::SetSamples, 250, false, 0.25f},
                    {S::Play, 0, true, 0.25f},
                    {S::Frames, 2, true, 0.45f},
                    {S::SetTime, 0.9f, true, 0.9f},
                    {S::Frames, 1, false, 0}}},
        ScriptCase{"SeekClampsToTheClip", {{S::SetTime, 7, false, 1.0f}, {S::SetTime, -1, false, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, TimeSamplesVolumeMuteAndClipChange) {
    src->play();
    frames(3);
    // Three frames of 0.1 s at 1000 Hz are 300 samples.
    EXPECT_EQ(src->timeSamples(), 300);
    // Volume is clamped to the range 0 to 1 when it is set, so reading it back gives the clamped
    // value.
    src->setVolume(1.7f);
    EXPECT_EQ(src->volume(), 1.0f);
    src->setVolume(-0.5f);
    EXPECT_EQ(src->volume(), 0.0f);
    src->setMute(true);
    frames(1);
    EXPECT_NEAR(src->time(), 0.4f, 1e-4f) << "a muted source goes on playing";
    // 16,000 values over two channels are 8,000 frames, which at 8000 Hz last one second.
    src->setClip(AudioClip::fromSamples("Other", 8000, 2, std::vector<std::int16_t>(16000, 0)));
    EXPECT_FALSE(src->isPlaying()) << "a new clip stops the old one";
    EXPECT_EQ(src->clip()->length(), 1.0f);
    // With no clip set, play() leaves the source stopped rather than failing.
    src->setClip(nullptr);
    src->play();
    EXPECT_FALSE(src->isPlaying()) << "nothing to play";
}

TEST_F(AudioSourceTest, ChannelsAreTakenWhileSoundingAndFreedAfter) {
    eng::AudioSystem& sys = eng::audio();
    EXPECT_EQ(sys.busyChannels(), 0);
    src->play();
    EXPECT_EQ(sys.busyChannels(), 1);
    // The channel is held through a pause, so resuming cannot find it taken by another source.
    src->pause();
    EXPECT_EQ(sys.busyChannels(), 1) << "a paused source keeps its channel";
    src->stop();
    EXPECT_EQ(sys.busyChannels(), 0);
    src->play();
    // Ten frames of 0.1 s run exactly to the clip's end, where the channel is given back without a
    // call to stop().
    frames(10);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(sys.busyChannels(), 0) << "the clip ended";
    src->play();
    src->gameObject().setActive(false);
    EXPECT_FALSE(src->isPlaying()) << "deactivating stops it";
    EXPECT_EQ(sys.busyChannels(), 0);
}

TEST_F(AudioSourceTest, MoreSourcesThanChannelsStillKeepTheirState) {
    // Two channels for the four sources created below. The backend is replaced before any of them
    // plays.
    eng::audio().setBackend(std::make_unique<eng::NullAudioBackend>(2));
    std::vector<AudioSource*> many;
    for (int i = 0; i < 4; ++i) {
        auto* s = ctx.scene().createObject("S")->addComponent<AudioSource>();
        s->setClip(secondClip());
        many.push_back(s);
    }
    frames(1);
    for (auto* s : many)
        s->play();
    // All four were told to play, but only as many as there are channels hold one.
    EXPECT_EQ(eng::audio().busyChannels(), 2);
    frames(3);
    // The position advances with the frames whether or not the source got a channel, so all four
    // agree.
    for (auto* s : many)
        EXPECT_NEAR(s->time(), 0.3f, 1e-4f);
}

// Clips from files: a tiny WAV written here, and damaged files that must fail cleanly.
class AudioFileTest : public ::testing::Test {
protected:
    // One folder per process: ctest runs these cases side by side.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tollimere-audio-" + std::to_string(::getpid()));
    void SetUp() override {
        // Clears what an earlier run with the same process id may have left, so loadFolder sees
        // only this test's files.
        std::filesystem::remove_all(dir);
        // The folder on disk is `audio` in lower case, while the tests ask for `Audio/Sounds`.
        std::filesystem::create_directories(dir / "audio" / "Sounds");
        // Must come before any load by resource path, since those paths are looked up below this
        // root.
        eng::Resources::setDataRoot(dir.string());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Writes a 44-byte header and then 16-bit PCM, where `frames` counts samples per channel.
    static void writeWav(const std::filesystem::path& p, int rate, int channels, int frames) {
        std::ofstream f(p, std::ios::binary);
        // Both helpers write the value's bytes as they lie in memory, which gives WAV's byte order
        // on a little-endian host.
        auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        std::uint32_t data = static_cast<std::uint32_t>(frames * channels * 2);
        f.write("RIFF", 4);
        // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and
        // 8 for the data chunk's header make 36.
        u32(36 + data);
        f.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(static_cast<std::uint16_t>(channels));
        u32(static_cast<std::uint32_t>(rate));
        u32(static_cast<std::uint32_t>(rate * channels * 2));
        u16(static_cast<std::uint16_t>(channels * 2));
        u16(16);
        f.write("data", 4);
        u32(data);
        for (int i = 0; i < frames * channels; ++i)
            u16(static_cast<std::uint16_t>(i * 37));
    }
};

TEST_F(AudioFileTest, LoadsWavByResourcePathAndFolderInNameOrder) {
    // Written in the reverse of name order, so the folder check below cannot pass just because
    // files come back in the order they were made.
    writeWav(dir / "audio" / "Sounds" / "01_Jump.wav", 22050, 2, 11025);
    writeWav(dir / "audio" / "Sounds" / "00_Click.wav", 44100, 1, 4410);
    auto c = AudioClip::load("Audio/Sounds/01_Jump");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name(), "01_Jump");
    EXPECT_EQ(c->frequency(), 22050);
    EXPECT_EQ(c->channels(), 2);
    // samples() counts frames, so 11025 at 22050 Hz is half a second, while data() holds both
    // channels, 22050 values.
    EXPECT_EQ(c->samples(), 11025);
    EXPECT_NEAR(c->length(), 0.5f, 1e-6f);
    c->unloadAudioData();
    EXPECT_FALSE(c->isLoaded());
    EXPECT_EQ(c->samples(), 11025) << "the length stays known";
    EXPECT_TRUE(c->loadAudioData());
    EXPECT_EQ(c->data().size(), 22050u);

    auto all = AudioClip::loadFolder("Audio/Sounds");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->name(), "00_Click");
    EXPECT_EQ(all[1]->name(), "01_Jump");
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(AudioClip::loadFolder("Audio/Nothing").empty());
}

TEST_F(AudioFileTest, AFileClipHoldsItsSamplesOnlyWhenAskedAndTheSilentBackendNeverAsks) {
    // 800 frames at 8000 Hz last 0.1 s, so the five frames of 0.01 s below end halfway, with the
    // clip still playing.
    writeWav(dir / "audio" / "Sounds" / "00_Click.wav", 8000, 1, 800);
    eng::Context ctx{1};
    auto c = AudioClip::load("Audio/Sounds/00_Click");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->samples(), 800);
    EXPECT_FALSE(c->isLoaded()) << "read to check and count, then let go";
    AudioSource* src = ctx.scene().createObject("Speaker")->addComponent<AudioSource>();
    src->setClip(c);
    src->play();
    for (int i = 0; i < 5; ++i)
        eng::runFrame(ctx, 0.01f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.05f, 1e-4f);
    EXPECT_EQ(eng::audio().busyChannels(), 1);
    EXPECT_FALSE(c->isLoaded()) << "nothing hears it, so nothing is read";
    // A device asks for them: the file's samples (within the decoder's rounding).
    ASSERT_EQ(c->data().size(), 800u);
    // writeWav stored i * 37, which for 800 samples peaks at 29563 and so never wraps in 16 bits.
    for (std::size_t i = 0; i < 800; ++i)
        ASSERT_NEAR(c->data()[i], static_cast<int>(i) * 37, 1) << i;
    EXPECT_TRUE(c->isLoaded());
}

TEST_F(AudioFileTest, DamagedAndMissingFilesFailWithAReason) {
    auto p = dir / "audio" / "Sounds";
    writeWav(p / "good.wav", 8000, 1, 800);
    std::filesystem::copy_file(p / "good.wav", p / "cut.wav");
    // Twenty bytes keep the RIFF header and the format chunk's id and size, but nothing of its
    // body.
    std::filesystem::resize_file(p / "cut.wav", 20);
    { std::ofstream(p / "noise.ogg", std::ios::binary) << "OggS not really a vorbis stream"; }
    { std::ofstream(p / "empty.wav", std::ios::binary); }
    std::string error;
    for (const char* name : {"cut.wav", "noise.ogg", "empty.wav", "missing.wav"}) {
        // Cleared each time, so a reason left by the previous file cannot satisfy the check.
        error.clear();
        EXPECT_EQ(AudioClip::loadFile((p / name).string(), &error), nullptr) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    // Installed only now, so the warnings counted are those of the folder load.
    eng::ScopedLogCapture log;
    auto all = AudioClip::loadFolder("Audio/Sounds");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->name(), "good");
    // One warning each for the cut, noise and empty files. missing.wav is not on disk, so the
    // folder load never meets it.
    EXPECT_EQ(log->count("WARNING: audio clip "), 3u);
    EXPECT_EQ(AudioClip::load("Audio/Sounds/missing"), nullptr);
    EXPECT_TRUE(log->contains("WARNING: audio clip Audio/Sounds/missing not loaded: "));
}

} // namespace
