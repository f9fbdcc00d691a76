// Fixed frames of the game in a small window under Xvfb, the bot playing with a fixed step and
// seed, compared with the pictures stored beside this file within a small tolerance: a change
// that brings back a seam in the sea, stray marks beside letters or a skier lost at the goal
// fails here.
//
// To refresh the pictures on purpose (after a change meant to alter the look), run
//   TOLLIMERE_REFRESH_PICTURES=1 build/bin/test_soak --gtest_filter='PictureTest*'
// then open tests/e2e/picture/reference/*.png and look at every one before committing them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/render/image.h"

namespace {

namespace fs = std::filesystem;

struct Shot {
    const char* name;
    long frame;
};
// The bot taps Play as soon as the menu rests and wins the first course.
// Two are taken halfway through a fade, where the screen is seen through a veil of black.
constexpr Shot cSHOTS[] = {{"boot_splash", 6},  {"menu_fade_in", 60},      {"main_menu", 108},
                           {"race_start", 200}, {"race_chain", 900},       {"goal_flight", 1582},
                           {"outcome", 1640},   {"outcome_fade_out", 1695}};
constexpr int cWIDTH = 270, cHEIGHT = 360;
// A pixel differs when a channel is this far off; a picture fails when too many differ or the
// mean difference over every channel grows.
constexpr int cPIXEL_TOLERANCE = 40;
constexpr double cMAX_DIFFERING = 0.015, cMAX_MEAN = 4.0;

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

Picture load(const fs::path& p) {
    Picture pic;
    std::string error;
    if (!eng::readPng(p.string(), pic.width, pic.height, pic.rgba, error)) ADD_FAILURE() << error;
    return pic;
}

class PictureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) return;
        out = fs::path(TOLLIMERE_BIN_DIR).parent_path() / "pictures";
        fs::remove_all(out);
        fs::create_directories(out);
        std::ostringstream cmd;
        cmd << "xvfb-run -a -s '-screen 0 1280x1024x24' '" << TOLLIMERE_BIN_DIR
            << "/tollimere' --autoplay --dt 0.0166667"
            << " --seed 1 --width " << cWIDTH << " --height " << cHEIGHT << " --save-dir '"
            << (out / "save").string() << "' --frames " << cSHOTS[std::size(cSHOTS) - 1].frame + 1
            << " --screenshot '" << (out / "frame.png").string() << "' --at-frame";
        for (const Shot& s : cSHOTS)
            cmd << ' ' << s.frame;
        cmd << " >'" << (out / "run.log").string() << "' 2>&1";
        status = std::system(cmd.str().c_str());
    }
    void SetUp() override {
        if (out.empty()) GTEST_SKIP() << "no xvfb-run to open a window in";
        ASSERT_EQ(status, 0) << "the game did not run (status " << status << "); the end of its log:\n"
                             << logTail();
    }
    static inline fs::path out;
    static inline int status = -1;

    // A failure on a machine we cannot reach is read from the test's own output: the lines that
    // say what went wrong (a sanitizer's report, the display server's or the game's errors) and
    // the log's end.
    static std::string logTail() {
        std::ifstream in(out / "run.log");
        std::vector<std::string> telling;
        std::deque<std::string> last;
        for (std::string line; std::getline(in, line);) {
            const bool tells = line.find("Sanitizer") != std::string::npos ||
                               line.find("runtime error") != std::string::npos ||
                               line.find("ERROR") != std::string::npos ||
                               line.find("Xvfb") != std::string::npos || line.rfind("cannot", 0) == 0;
            if (tells && telling.size() < 12) telling.push_back(line);
            last.push_back(line);
            if (last.size() > 16) last.pop_front();
        }
        std::string text;
        for (const std::string& l : telling)
            text += "  " + l + '\n';
        text += "  ...\n";
        for (const std::string& l : last)
            text += "  " + l + '\n';
        return text;
    }
};

TEST_F(PictureTest, FixedFramesLookAsStored) {
    const fs::path reference = fs::path(__FILE__).parent_path() / "reference";
    const bool refresh = std::getenv("TOLLIMERE_REFRESH_PICTURES") != nullptr;
    for (const Shot& s : cSHOTS) {
        const fs::path actual = out / ("frame_" + std::to_string(s.frame) + ".png");
        const fs::path stored = reference / (std::string(s.name) + ".png");
        ASSERT_TRUE(fs::exists(actual)) << actual;
        if (refresh) {
            fs::create_directories(reference);
            fs::copy_file(actual, stored, fs::copy_options::overwrite_existing);
            continue;
        }
        ASSERT_TRUE(fs::exists(stored))
            << stored << " is missing: refresh the pictures (see the top of this file)";
        const Picture a = load(actual), b = load(stored);
        ASSERT_EQ(a.width, b.width) << s.name;
        ASSERT_EQ(a.height, b.height) << s.name;
        std::size_t differing = 0;
        double sum = 0;
        for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
            int worst = 0;
            for (std::size_t c = 0; c < 3; ++c) {
                const int d = std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
                worst = std::max(worst, d);
                sum += d;
            }
            if (worst > cPIXEL_TOLERANCE) ++differing;
        }
        const double pixels = static_cast<double>(a.rgba.size() / 4);
        EXPECT_LE(static_cast<double>(differing) / pixels, cMAX_DIFFERING)
            << s.name << ": " << differing << " pixels differ; compare " << actual << " with " << stored;
        EXPECT_LE(sum / (pixels * 3), cMAX_MEAN) << s.name << ": compare " << actual << " with " << stored;
    }
}

} // namespace
