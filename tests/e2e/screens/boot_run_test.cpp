// The real game, headless, from the first frame to the hand-over to the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs the built game headless as a child process and checks what it leaves behind: a trace with
// one JSON object per frame, a log and the save folder. In the fixture, run() builds the command
// and waits for the game to end, and traceLines() then parses the trace, so that index f holds
// frame f + 1. The tests follow the loader, the menu and a run through those frames and compare
// the saved profile byte by byte. The terminal test stands outside the fixture and makes and
// removes its own folder. A file that cannot be opened reads as empty text here, so it shows up as
// a failed comparison.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BootRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tollimere-e2e-boot-" + std::to_string(::getpid()));
        // A profile left in the save folder would make the next run something other than a fresh
        // install, so the folder must start empty.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game headless with a save folder, a trace and a log; the exit status.
    int run(const fs::path& save, const fs::path& trace, const fs::path& log, int frames = 120,
            const std::string& extra = "") {
        // Paths are in single quotes so that spaces in them survive the shell; the extra text is
        // not, because it may hold several arguments.
        std::ostringstream cmd;
        cmd << "'" << TOLLIMERE_BIN_DIR << "/tollimere' --headless --frames " << frames << " --save-dir '"
            << save.string() << "' --trace '" << trace.string() << "' --log '" << log.string() << "' "
            << extra << " 2>/dev/null";
        // This is the raw wait status, so callers compare it with 0 only; another value is not the
        // game's exit code as it stands.
        return std::system(cmd.str().c_str());
    }
    std::vector<nlohmann::json> traceLines(const fs::path& trace) {
        std::vector<nlohmann::json> lines;
        std::istringstream in(readText(trace));
        // A line that is not valid JSON makes parse throw, which fails the test at once.
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    fs::path dir;
};

TEST_F(BootRun, LoadsEveryManagerFadesToBlackAndHandsOver) {
    const fs::path save = dir / "save", trace = dir / "trace.jsonl", log = dir / "log.txt";
    ASSERT_EQ(run(save, trace, log), 0);
    const auto lines = traceLines(trace);
    ASSERT_EQ(lines.size(), 120u);

    // One load step per frame, the audio step three frames.
    const int outer[] = {1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Read the two tables together: pOuter stays at 1 for frames 1 to 3 while pInner counts 0, 1,
    // 2, and from frame 4 pOuter goes up by one a frame, reaching 10 at frame 12.
    const int inner[] = {0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int f = 0; f < 12; ++f) {
        ASSERT_TRUE(lines[f].contains("loader")) << f;
        EXPECT_EQ(lines[f]["frame"], f + 1);
        EXPECT_EQ(lines[f]["loader"]["pPrgCtrl"], "Title");
        EXPECT_EQ(lines[f]["loader"]["pOuter"], outer[f]) << "frame " << f + 1;
        EXPECT_EQ(lines[f]["loader"]["pInner"], inner[f]) << "frame " << f + 1;
        // Index 11 is frame 12, so the state turns to FadeOut on the same frame that pOuter
        // reaches 10.
        EXPECT_EQ(lines[f]["loader"]["pTitleCtrl"], f < 11 ? "Load" : "FadeOut") << "frame " << f + 1;
    }

    // The fade to black rises to 1 while the loader waits, then the loader is gone for good.
    float last = 0;
    // Stays -1 if the loader never goes away; the check after the loop then stops the test before
    // the value is used as an index.
    int handOver = -1;
    for (std::size_t f = 12; f < lines.size(); ++f) {
        if (!lines[f].contains("loader")) {
            handOver = static_cast<int>(f);
            break;
        }
        ASSERT_TRUE(lines[f].contains("fader")) << f;
        const auto& entry = lines[f]["fader"].at(0);
        EXPECT_EQ(entry["depth"], -10);
        const float alpha = entry["alpha"];
        // Equal values are allowed, so the fade may hold for a frame, but it may not fall back.
        EXPECT_GE(alpha, last) << "frame " << f + 1;
        last = alpha;
    }
    EXPECT_EQ(last, 1.0f);
    ASSERT_GT(handOver, 0);
    // Measured from frame 12, the first of FadeOut, to the last frame that still has a loader.
    const double fadeSeconds = lines[handOver - 1]["time"].get<double>() - lines[11]["time"].get<double>();
    // The tolerance is two and a half sixtieths of a second, about 0.042, so a fade of roughly
    // 0.46 to 0.54 seconds passes.
    EXPECT_NEAR(fadeSeconds, 0.5, 2.5 / 60.0);
    for (std::size_t f = static_cast<std::size_t>(handOver); f < lines.size(); ++f)
        EXPECT_FALSE(lines[f].contains("loader")) << f;
    ASSERT_TRUE(lines[static_cast<std::size_t>(handOver)].contains("gm"));
    EXPECT_EQ(lines[static_cast<std::size_t>(handOver)]["gm"]["pPrgCtrl"], "MainMenu");

    const std::string logText = readText(log);
    EXPECT_NE(logText.find("Country:  Europe: False Language: \n"), std::string::npos) << logText;

    // A fresh install's profile.
    const std::string bytes = readText(save / "profiles.dat");
    ASSERT_EQ(bytes.size(), 101u);
    // The whole string is compared, so a byte not set below must be 0 in the saved file as well.
    std::string expected(101, '\0');
    expected[0] = 1;  // version
    expected[4] = 1;  // tutorial
    expected[9] = 1;  // vibration
    expected[14] = 1; // stage number
    expected[38] = 1; // product 0
    expected[95] = 1; // rate enabled
    EXPECT_EQ(bytes, expected);
}

TEST_F(BootRun, SameArgumentsWriteTheSameTrace) {
    const fs::path save = dir / "save", a = dir / "a.jsonl", b = dir / "b.jsonl", log = dir / "log.txt";
    ASSERT_EQ(run(save, a, log), 0);
    // The second run uses the same save folder and so starts with the profile the first one left;
    // the trace must come out the same even so.
    ASSERT_EQ(run(save, b, log), 0);
    const std::string first = readText(a);
    // Two traces that were never written would also compare equal, so the first must hold
    // something.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, readText(b));
}

TEST_F(BootRun, TappingPlayClearsTheMenusAndStartsTheRunOverTwoFrames) {
    const fs::path save = dir / "save", trace = dir / "trace.jsonl", log = dir / "log.txt",
                   input = dir / "in.txt";
    std::ofstream(input) << "# the main menu rests from about frame 105\n150 tap PlayButton\n";
    ASSERT_EQ(run(save, trace, log, 240, "--input '" + input.string() + "'"), 0);
    const auto lines = traceLines(trace);
    ASSERT_EQ(lines.size(), 240u);

    // At rest before the tap: the fade-in is over and sub-menu 0 is shown.
    const auto& rest = lines[148];
    EXPECT_EQ(rest["gm"]["pPrgCtrl"], "MainMenu");
    EXPECT_EQ(rest["gm"]["pMainMenu"], "Idle");
    EXPECT_EQ(rest["menu"]["activeSubMenuIndex"], 0);
    EXPECT_FALSE(rest.contains("fader")) << "the black overlay is gone after the fade-in";

    // After the tap: exactly two frames of Start, then Play, and the menus cleared.
    std::vector<std::string> states;
    // Collects the state of each frame from the tap on, repeats included, because the number of
    // frames spent in Start is what counts here.
    for (std::size_t f = 149; f < lines.size(); ++f) {
        const std::string s = lines[f]["gm"]["pPrgCtrl"];
        states.push_back(s);
    }
    const auto firstStart = std::find(states.begin(), states.end(), "Start");
    ASSERT_NE(firstStart, states.end());
    // Counted over all the remaining frames, so a second Start later in the run would fail too.
    EXPECT_EQ(std::count(states.begin(), states.end(), "Start"), 2);
    ASSERT_LT(firstStart + 2, states.end());
    EXPECT_EQ(*(firstStart + 2), "Play");
    EXPECT_EQ(lines.back()["gm"]["pPrgCtrl"], "Play");
    EXPECT_EQ(lines.back()["menu"]["activeSubMenuIndex"], -1);
    EXPECT_EQ(lines.back()["menu"]["pCurrentState"], "OFFLINE") << "the menu manager rests during the run";
}

TEST_F(BootRun, ALostRunChangesNothingAndTheMenuShowsTheSameLevel) {
    // Held towards the left lane, the skier meets no swimmer on the first course.
    const fs::path save = dir / "save", trace = dir / "trace.jsonl", log = dir / "log.txt",
                   input = dir / "in.txt";
    // No release follows the move, so the pointer stays down at x 200 for the rest of the script.
    std::ofstream(input) << "150 tap PlayButton\n200 mouse down 384 300\n201 mouse move 200 300\n";
    // 2600 frames leave room for the run to be lost and for the game to come back to rest at the
    // main menu.
    ASSERT_EQ(run(save, trace, log, 2600, "--input '" + input.string() + "'"), 0);
    const auto lines = traceLines(trace);
    ASSERT_EQ(lines.size(), 2600u);

    std::vector<std::string> engine;
    for (const auto& l : lines)
        if (l.contains("engine")) {
            const std::string s = l["engine"]["pPrgCtrl"];
            // Repeats in a row are folded into one entry, so the list holds the changes of state:
            // A, A, B becomes A, B.
            if (engine.empty() || engine.back() != s) engine.push_back(s);
            EXPECT_NE(l["engine"]["endState"], "Victory");
        }
    EXPECT_NE(std::find(engine.begin(), engine.end(), "Defeat"), engine.end());
    EXPECT_EQ(std::find(engine.begin(), engine.end(), "Victory"), engine.end());

    // Back at the main menu with the same level, and the profile as a fresh install wrote it.
    EXPECT_EQ(lines.back()["gm"]["pPrgCtrl"], "MainMenu");
    EXPECT_EQ(lines.back()["gm"]["pMainMenu"], "Idle");
    EXPECT_EQ(lines.back()["stage"]["pNumber"], 0);
    EXPECT_EQ(lines.back()["stage"]["pDisplay"], 1);
    const std::string bytes = readText(save / "profiles.dat");
    ASSERT_EQ(bytes.size(), 101u);
    // These two bytes have the values a fresh install writes, 0 and 1, so the lost run has not
    // moved the stage on.
    EXPECT_EQ(bytes[10], 0) << "stage index";
    EXPECT_EQ(bytes[14], 1) << "stage number";
}

} // namespace

namespace {

// A fresh install's terminal shows only what went wrong; the log file, and the terminal with
// --verbose, show every line.
TEST(BootTerminal, ShowsProblemsOnlyUnlessVerbose) {
    const fs::path dir = fs::temp_directory_path() / ("tollimere-e2e-terminal-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Each name gets its own save folder, so the verbose run is a fresh install as much as the
    // quiet one. The status is checked with EXPECT because ASSERT returns without a value and
    // cannot be used in a lambda that returns a pair.
    auto run = [&](const std::string& name, const std::string& extra) {
        const std::string cmd = "'" + std::string(TOLLIMERE_BIN_DIR) +
                                "/tollimere' --headless --autoplay --frames 900 --save-dir '" +
                                (dir / name).string() + "' --log '" + (dir / (name + ".log")).string() +
                                "' " + extra + " >/dev/null 2>'" + (dir / (name + ".err")).string() + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        return std::pair{readText(dir / (name + ".err")), readText(dir / (name + ".log"))};
    };
    const auto [quiet, log] = run("quiet", "");
    EXPECT_NE(log.find("Country: "), std::string::npos) << "the log file has every line";
    // A terminal with nothing on it passes; only a line without one of these marks fails.
    std::istringstream lines(quiet);
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(line.find("ERROR") != std::string::npos || line.find("WARNING") != std::string::npos ||
                    line.find("Exception") != std::string::npos || line.find("Error:") != std::string::npos)
            << line;
    const auto [verbose, verboseLog] = run("verbose", "--verbose");
    EXPECT_NE(verbose.find("Country: "), std::string::npos) << verbose;
    // With --verbose the error stream must match the log file byte for byte, not merely contain
    // the same lines.
    EXPECT_EQ(verbose, verboseLog);
    // There is no TearDown here, so the folder is removed by hand; the checks above are all
    // EXPECT, so a failed one still gets this far.
    fs::remove_all(dir);
}

} // namespace
