// "tollimere-tool sounds build": valid WAV files, in the order of the game's clip indices,
// the same bytes on every build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/resources.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened comes back empty, so callers notice it through their size or
// content checks.
Bytes readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Little-endian read without a bounds check, so the caller must make sure of the size first. The
// top byte is widened to unsigned before the shift, because 128 or more shifted by 24 does not fit
// a signed int.
std::uint32_t u32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t u16(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
// The size is tested first, so a buffer that is too short gives false and is not read past its
// end.
bool tagAt(const Bytes& b, std::size_t at, const char* tag) {
    return b.size() >= at + 4 && std::memcmp(&b[at], tag, 4) == 0;
}

// Returns the status of the shell command, 0 on success. The quotes keep a path with spaces in one
// piece, and the tool's output is dropped because only the status is tested.
int build(const fs::path& out) {
    std::string cmd = std::string(TOLLIMERE_BIN_DIR) + "/tollimere-tool sounds build -o '" + out.string() +
                      "' >/dev/null 2>&1";
    return std::system(cmd.c_str());
}

class SoundTool : public ::testing::Test {
protected:
    // The process id and test name keep parallel runs apart. SetUp only removes the folder;
    // creating it is left to the tool or to the test.
    fs::path dir =
        fs::temp_directory_path() / ("tollimere-sounds-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::remove_all(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

const std::vector<std::string> cMUSICS = {"00_Default", "01_Game"};
// The position in the list is the clip index and matches the number in the name. The load test
// compares by position, so the order matters.
const std::vector<std::string> cSOUNDS = {
    "00_ClickTap",     "01_JumpMotion", "02_Hit",     "03_Money",       "04_Pistol",
    "05_MoneySplash",  "06_Point",      "07_Passing", "08_Bounce",      "09_MissionCompleted",
    "10_UnlockPlayer", "11_HandTouch",  "12_Win",     "13_RubyExplode", "14_CatchTurbo",
    "15_JumpTurbo",    "16_NewJump"};

// The music in stereo, the effects in mono: the mixer places them.
TEST_F(SoundTool, WritesEveryClipAsA16BitWav) {
    ASSERT_EQ(build(dir / "a"), 0);
    struct Folder {
        const char* name;
        const std::vector<std::string>* clips;
        std::uint16_t channels;
        float shortest, longest;
    } folders[] = {{"Musics", &cMUSICS, 2, 8.0f, 16.0f}, {"Sounds", &cSOUNDS, 1, 0.03f, 2.5f}};
    for (const Folder& f : folders) {
        // Files are counted before the names are checked, because an extra WAV would pass the loop
        // over known names and yet shift the indices of a folder loaded in order.
        std::size_t files = 0;
        for (auto& e : fs::directory_iterator(dir / "a" / f.name))
            files += e.path().extension() == ".wav";
        EXPECT_EQ(files, f.clips->size()) << f.name;
        for (const std::string& name : *f.clips) {
            SCOPED_TRACE(name);
            const Bytes b = readAll(dir / "a" / f.name / (name + ".wav"));
            // Has to stop the test, not just note a failure: the field reads below go up to byte
            // 43 unchecked.
            ASSERT_GE(b.size(), 44u);
            EXPECT_TRUE(tagAt(b, 0, "RIFF") && tagAt(b, 8, "WAVE") && tagAt(b, 12, "fmt ") &&
                        tagAt(b, 36, "data"));
            // The RIFF size leaves out its own tag and size field, 8 bytes; the data size further
            // down leaves out the whole 44-byte header.
            EXPECT_EQ(u32(b, 4), b.size() - 8);
            EXPECT_EQ(u32(b, 16), 16u);
            EXPECT_EQ(u16(b, 20), 1) << "PCM";
            EXPECT_EQ(u16(b, 22), f.channels);
            const std::uint32_t rate = u32(b, 24);
            // Two bytes per sample times the channels: a stereo frame takes 4 bytes and a mono one
            // 2.
            EXPECT_EQ(u32(b, 28), rate * 2 * f.channels);
            EXPECT_EQ(u16(b, 32), 2 * f.channels);
            EXPECT_EQ(u16(b, 34), 16);
            EXPECT_EQ(u32(b, 40), b.size() - 44);
            const float seconds =
                static_cast<float>(b.size() - 44) / 2.0f / f.channels / static_cast<float>(rate);
            EXPECT_GE(seconds, f.shortest);
            EXPECT_LE(seconds, f.longest);
        }
    }
}

TEST_F(SoundTool, TheGameLoadsThemInIndexOrderAndNoneIsSilent) {
    // The clips are built into "audio" but loaded as "Audio/...", so the test depends on the
    // resource lookup matching the two spellings.
    ASSERT_EQ(build(dir / "audio"), 0); // where the game looks for "Audio/..."
    eng::Resources::setDataRoot(dir.string());
    for (auto [folder, names] : {std::pair{"Audio/Musics", &cMUSICS}, {"Audio/Sounds", &cSOUNDS}}) {
        auto clips = eng::AudioClip::loadFolder(folder);
        ASSERT_EQ(clips.size(), names->size());
        for (std::size_t i = 0; i < clips.size(); ++i) {
            EXPECT_EQ(clips[i]->name(), (*names)[i]);
            int peak = 0;
            for (std::int16_t s : clips[i]->data())
                peak = std::max(peak, std::abs(static_cast<int>(s)));
            EXPECT_GT(peak, 4000) << clips[i]->name(); // -18 dBFS: the clips carry the mix, with headroom
            // Fails at 32767 and also at -32768, whose magnitude as an int is 32768, so a clip
            // touching either end of the range is caught.
            EXPECT_LT(peak, 32767) << clips[i]->name() << " must not clip";
        }
    }
}

// Root mean square over `window` frames from `first`, of every channel, in dB of full scale.
double levelDb(const std::vector<std::int16_t>& s, int channels, std::size_t first, std::size_t window) {
    double sum = 0;
    const std::size_t from = first * channels, to = std::min(s.size(), (first + window) * channels);
    for (std::size_t i = from; i < to; ++i)
        sum += static_cast<double>(s[i]) * s[i];
    return 20 *
           std::log10(std::sqrt(sum / static_cast<double>(std::max<std::size_t>(1, to - from))) / 32768.0);
}

// The mix is in the clips: the music at one loudness with its two sides apart, each effect's
// loudest moment near it, and every clip's peak far enough under full scale that an effect over
// the music does not reach it.
TEST_F(SoundTool, TheClipsCarryTheMixWithHeadroom) {
    ASSERT_EQ(build(dir / "audio"), 0);
    eng::Resources::setDataRoot(dir.string());
    // Keeps the level of the last music for judging the effects, so the music loop must run first.
    // Each music lies within 0.5 dB of -21, so it matters little which one is last.
    double music = 0;
    for (const auto& clip : eng::AudioClip::loadFolder("Audio/Musics")) {
        SCOPED_TRACE(clip->name());
        const auto& s = clip->data();
        music = levelDb(s, 2, 0, s.size() / 2);
        EXPECT_NEAR(music, -21, 0.5);
        // Sums the difference between left and right over the frames. Two identical sides would
        // average 0, against the 300 required.
        double apart = 0;
        for (std::size_t i = 0; i + 1 < s.size(); i += 2)
            apart += std::abs(s[i] - s[i + 1]);
        EXPECT_GT(apart / static_cast<double>(s.size() / 2), 300) << "the two sides differ";
    }
    for (const auto& clip : eng::AudioClip::loadFolder("Audio/Sounds")) {
        SCOPED_TRACE(clip->name());
        const auto& s = clip->data();
        // A window of 0.4 s, or the whole clip if that is shorter, so a brief effect is not
        // averaged with silence that is not in it.
        const std::size_t window = std::min<std::size_t>(s.size(), clip->frequency() * 4 / 10);
        // A silent clip measures minus infinity and stays at this floor, which then fails the
        // lower bound below.
        double loudest = -200;
        // Windows overlap by about seven eighths so that a loud moment is not split between two of
        // them. The added 1 keeps the loop advancing when the window is under 8 samples.
        for (std::size_t at = 0; at + window <= s.size(); at += window / 8 + 1)
            loudest = std::max(loudest, levelDb(s, 1, at, window));
        EXPECT_LE(loudest, music + 0.5);
        EXPECT_GE(loudest, music - 12) << "audible over the music";
    }
    for (const char* folder : {"Audio/Musics", "Audio/Sounds"})
        for (const auto& clip : eng::AudioClip::loadFolder(folder)) {
            int peak = 0;
            for (std::int16_t v : clip->data())
                peak = std::max(peak, std::abs(static_cast<int>(v)));
            EXPECT_LE(peak, 16384) << clip->name() << " leaves 6 dB of headroom";
        }
}

TEST_F(SoundTool, EveryBuildGivesTheSameBytes) {
    ASSERT_EQ(build(dir / "a"), 0);
    ASSERT_EQ(build(dir / "b"), 0);
    for (auto& e : fs::recursive_directory_iterator(dir / "a")) {
        if (!e.is_regular_file()) continue;
        // The same relative path in the second build. A file missing there reads as empty and so
        // differs from the first.
        fs::path other = dir / "b" / fs::relative(e.path(), dir / "a");
        EXPECT_EQ(readAll(e.path()), readAll(other)) << other;
    }
}

TEST_F(SoundTool, AnUnwritableFolderFailsWithAnError) {
    fs::create_directories(dir);
    // A regular file where a parent folder is needed makes the build fail even for a user whom
    // permission bits would not stop. The temporary stream closes at the end of the statement, so
    // the byte is on disk before the tool runs.
    std::ofstream(dir / "file") << "x";
    EXPECT_NE(build(dir / "file" / "out"), 0);
    EXPECT_EQ(readAll(dir / "file"), (Bytes{'x'}));
}

} // namespace
