// --bench --count-shading in a window under Xvfb: the driver's count of each state's pixel shader
// runs and depth-passed samples per pixel, the figure of the pixel work that no neighbour on the
// machine can move. Every pixel of a menu or race frame is drawn at least about once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(ShadingCount, EachStateCountsItsShaderRunsAndDepthPassedSamplesPerPixel) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    const fs::path dir = fs::temp_directory_path() / ("tollimere-shading-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ostringstream cmd;
    cmd << "xvfb-run -a -s '-screen 0 1280x1024x24' '" << TOLLIMERE_BIN_DIR
        << "/tollimere' --autoplay --uncapped --bench --count-shading --dt 0.0166667 --seed 1"
        << " --width 270 --height 360 --frames 320 --save-dir '" << (dir / "save").string() << "' >'"
        << (dir / "out.txt").string() << "' 2>'" << (dir / "err.txt").string() << "'";
    ASSERT_EQ(std::system(cmd.str().c_str()), 0);
    auto read = [&](const char* name) {
        std::ifstream in(dir / name);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string out = read("out.txt"), err = read("err.txt");
    fs::remove_all(dir);
    if (err.find("cannot count shader runs") != std::string::npos)
        GTEST_SKIP() << "this display's driver has no pipeline statistics";
    for (const char* state : {"menu", "race"}) {
        const std::regex line(std::string("state ") + state +
                              " shading: shader runs per pixel ([0-9.]+), depth-passed samples per pixel "
                              "([0-9.]+) \\(([0-9]+) frames\\)");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(out, m, line)) << state << "\n" << out;
        const double runs = std::stod(m[1]), passed = std::stod(m[2]);
        EXPECT_GT(std::stol(m[3]), 10) << state;
        // A pixel is shaded before its depth test; the screen is covered about once or more.
        EXPECT_GE(runs, passed) << state;
        EXPECT_GT(passed, 0.9) << state;
        EXPECT_LT(runs, 8.0) << state;
    }
}

} // namespace
