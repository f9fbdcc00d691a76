// "tollimere-tool sounds build": valid WAV files, in the order of the game's clip indices,
// the same bytes on every build.
#include <gtest/gtest.h>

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

// A file that can't be opened gives an empty result instead of an error, so callers notice it by
// the size or by comparing bytes.
Bytes readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Reads a little-endian number: 44 AC 00 00 in hex gives 0x44 + 0xAC * 256 = 44100. The top byte
// is widened to unsigned before its shift, as a byte from 0x80 up would not fit a signed int. The
// size is not checked, so the caller must do that first.
std::uint32_t u32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t u16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }
// The size is tested first, so a short file gives false and is not read past its end.
bool tagAt(const Bytes& b, std::size_t at, const char* tag) { return b.size() >= at + 4 && std::memcmp(&b[at], tag, 4) == 0; }

// Returns the status of the shell command, 0 on success. The tool's output is thrown away, so run
// the command by hand to see why a build failed.
int build(const fs::path& out) {
    std::string cmd = std::string(TOLLIMERE_BIN_DIR) + "/tollimere-tool sounds build -o '" + out.string() + "' >/dev/null 2>&1";
    return std::system(cmd.c_str());
}

class SoundTool : public ::testing::Test {
protected:
    // Process id and test name keep tests that run at the same time out of each other's folders.
    fs::path dir = fs::temp_directory_path() / ("tollimere-sounds-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::remove_all(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

// The position in each list is the clip index the loading test expects, so a new clip must be
// entered at its own index.
const std::vector<std::string> cMUSICS = {"00_Default", "01_Game"};
const std::vector<std::string> cSOUNDS = {
    "00_ClickTap",     "01_JumpMotion", "02_Hit",         "03_Money",       "04_Pistol",     "05_MoneySplash",
    "06_Point",        "07_Passing",    "08_Bounce",      "09_MissionCompleted", "10_UnlockPlayer", "11_HandTouch",
    "12_Win",          "13_RubyExplode", "14_CatchTurbo", "15_JumpTurbo",   "16_NewJump"};

TEST_F(SoundTool, WritesEveryClipAsA16BitMonoWav) {
    ASSERT_EQ(build(dir / "a"), 0);
    struct Folder {
        const char* name;
        const std::vector<std::string>* clips;
        float shortest, longest;
    } folders[] = {{"Musics", &cMUSICS, 8.0f, 16.0f}, {"Sounds", &cSOUNDS, 0.03f, 2.5f}};
    for (const Folder& f : folders) {
        std::size_t files = 0;
        // Counting the files catches extra ones; the loop over the names below catches missing
        // ones.
        for (auto& e : fs::directory_iterator(dir / "a" / f.name)) files += e.path().extension() == ".wav";
        EXPECT_EQ(files, f.clips->size()) << f.name;
        for (const std::string& name : *f.clips) {
            SCOPED_TRACE(name);
            const Bytes b = readAll(dir / "a" / f.name / (name + ".wav"));
            // Must stop the test when it fails, since the reads below go up to byte 43 unchecked.
            ASSERT_GE(b.size(), 44u);
            EXPECT_TRUE(tagAt(b, 0, "RIFF") && tagAt(b, 8, "WAVE") && tagAt(b, 12, "fmt ") && tagAt(b, 36, "data"));
            // The RIFF size leaves out its own tag and size field, 8 bytes; the data size further
            // down leaves out the whole 44-byte header.
            EXPECT_EQ(u32(b, 4), b.size() - 8);
            EXPECT_EQ(u32(b, 16), 16u);
            EXPECT_EQ(u16(b, 20), 1) << "PCM";
            EXPECT_EQ(u16(b, 22), 1) << "mono";
            const std::uint32_t rate = u32(b, 24);
            EXPECT_EQ(u32(b, 28), rate * 2);
            EXPECT_EQ(u16(b, 32), 2);
            EXPECT_EQ(u16(b, 34), 16);
            EXPECT_EQ(u32(b, 40), b.size() - 44);
            // Two bytes make one mono sample: 16044 bytes at a rate of 8000 give 16000 / 2 / 8000
            // = 1 second.
            const float seconds = static_cast<float>(b.size() - 44) / 2.0f / static_cast<float>(rate);
            EXPECT_GE(seconds, f.shortest);
            EXPECT_LE(seconds, f.longest);
        }
    }
}

TEST_F(SoundTool, TheGameLoadsThemInIndexOrderAndNoneIsSilent) {
    ASSERT_EQ(build(dir / "audio"), 0); // where the game looks for "Audio/..."
    eng::Resources::setDataRoot(dir.string());
    for (auto [folder, names] : {std::pair{"Audio/Musics", &cMUSICS}, {"Audio/Sounds", &cSOUNDS}}) {
        auto clips = eng::AudioClip::loadFolder(folder);
        ASSERT_EQ(clips.size(), names->size());
        for (std::size_t i = 0; i < clips.size(); ++i) {
            EXPECT_EQ(clips[i]->name(), (*names)[i]);
            int peak = 0;
            // Widened to int because the magnitude of -32768 does not fit 16 bits. It counts as
            // 32768 and so fails the clipping check below.
            for (std::int16_t s : clips[i]->data()) peak = std::max(peak, std::abs(static_cast<int>(s)));
            EXPECT_GT(peak, 10000) << clips[i]->name();
            EXPECT_LT(peak, 32767) << clips[i]->name() << " must not clip";
        }
    }
}

TEST_F(SoundTool, EveryBuildGivesTheSameBytes) {
    ASSERT_EQ(build(dir / "a"), 0);
    ASSERT_EQ(build(dir / "b"), 0);
    for (auto& e : fs::recursive_directory_iterator(dir / "a")) {
        if (!e.is_regular_file()) continue;
        // The same relative path is looked up in the second build; a file absent there reads as
        // empty and differs.
        fs::path other = dir / "b" / fs::relative(e.path(), dir / "a");
        EXPECT_EQ(readAll(e.path()), readAll(other)) << other;
    }
}

// The output folder is placed beneath a regular file, which fails for every user, while missing
// write permission would not stop root. The file itself must keep its one byte.
TEST_F(SoundTool, AnUnwritableFolderFailsWithAnError) {
    fs::create_directories(dir);
    std::ofstream(dir / "file") << "x";
    EXPECT_NE(build(dir / "file" / "out"), 0);
    EXPECT_EQ(readAll(dir / "file"), (Bytes{'x'}));
}

} // namespace
