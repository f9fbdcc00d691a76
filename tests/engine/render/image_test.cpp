// PNG files as this build writes and reads them: the same pixels back, and files that are no
// picture refused without harm.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/render/image.h"

namespace {

namespace fs = std::filesystem;

class PngFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("png_test_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// Every value of every channel, alpha included, comes back as it was written, for odd sizes too.
TEST_F(PngFile, PixelsComeBackAsWritten) {
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{257, 31}}) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4));
        for (std::size_t i = 0; i < px.size(); ++i)
            px[i] = static_cast<std::uint8_t>(i * 37 + i / 7);
        const std::string path = (dir / "sub" / "shot.png").string();
        std::string error;
        ASSERT_TRUE(eng::writePng(path, w, h, px, error)) << error;
        EXPECT_FALSE(fs::exists(path + ".tmp"));
        int rw = 0, rh = 0;
        std::vector<std::uint8_t> back;
        ASSERT_TRUE(eng::readPng(path, rw, rh, back, error)) << error;
        EXPECT_EQ(rw, w);
        EXPECT_EQ(rh, h);
        EXPECT_EQ(back, px) << w << "x" << h;
    }
}

// Too few pixels or a folder that cannot be written to: refused, and nothing is left behind.
TEST_F(PngFile, AWriteThatCannotBeDoneLeavesNothing) {
    std::string error;
    EXPECT_FALSE(eng::writePng((dir / "a.png").string(), 4, 4, std::vector<std::uint8_t>(10), error));
    EXPECT_FALSE(eng::writePng((dir / "a.png").string(), 0, 4, {}, error));
    { std::ofstream(dir / "file") << "x"; }
    const std::string blocked = (dir / "file" / "b.png").string();
    EXPECT_FALSE(eng::writePng(blocked, 1, 1, std::vector<std::uint8_t>(4, 9), error));
    EXPECT_NE(error.find(blocked), std::string::npos) << error;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// A missing, empty, foreign or cut-short file is refused with its name.
TEST_F(PngFile, FilesThatAreNoPictureAreRefused) {
    std::string error;
    const std::string good = (dir / "good.png").string();
    ASSERT_TRUE(eng::writePng(good, 64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 200), error)) << error;
    std::ifstream in(good, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::pair<const char*, std::string> cases[] = {
        {"empty.png", ""},
        {"text.png", "not a picture"},
        {"cut.png", bytes.substr(0, bytes.size() / 2)},
        {"signature.png", bytes.substr(0, 8)},
    };
    for (const auto& [name, content] : cases) {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << content;
        int w = 0, h = 0;
        std::vector<std::uint8_t> px;
        EXPECT_FALSE(eng::readPng(path, w, h, px, error)) << name;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    EXPECT_FALSE(eng::readPng((dir / "missing.png").string(), w, h, px, error));
}

} // namespace
