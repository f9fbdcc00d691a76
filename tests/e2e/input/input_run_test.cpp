// The real game, headless, driven as a player drives it: quick clicks, the keyboard, pausing,
// and a recorded session played back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "loc/clLocStrings.h"
#include "race/clKeyControl.h"

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the command printed on its standard output.
std::string output(const std::string& cmd) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    if (!pipe) return out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe.get())) > 0;)
        out.append(buf, n);
    return out;
}

std::string bin() {
    return std::string("'") + TOLLIMERE_BIN_DIR + "/tollimere'";
}

class InputRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("tollimere-e2e-input-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Plays `script` headless for `frames` frames with a fresh save; the trace's lines.
    std::vector<nlohmann::json> play(const std::string& name, const std::string& script, int frames,
                                     const std::string& extra = "") {
        const fs::path input = dir / (name + ".txt"), trace = dir / (name + ".jsonl"),
                       save = dir / (name + "-save");
        std::ofstream(input) << script;
        std::ostringstream cmd;
        cmd << bin() << " --headless --frames " << frames << " --save-dir '" << save.string() << "' --input '"
            << input.string() << "' --trace '" << trace.string() << "' " << extra << " 2>/dev/null";
        EXPECT_EQ(std::system(cmd.str().c_str()), 0) << cmd.str();
        std::vector<nlohmann::json> lines;
        std::istringstream in(readText(trace));
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        EXPECT_EQ(lines.size(), static_cast<std::size_t>(frames));
        return lines;
    }

    fs::path dir;
};

// The first frame (1-based, as the trace counts) whose game manager is in `state`; 0 if none.
long firstFrameIn(const std::vector<nlohmann::json>& lines, const char* state) {
    for (const auto& l : lines)
        if (l.contains("gm") && l["gm"]["pPrgCtrl"] == state) return l["frame"];
    return 0;
}

TEST_F(InputRun, APressAndReleaseOnOneFrameTapPlay) {
    // Where Play is: a scripted tap is recorded as the press and release it makes.
    const fs::path record = dir / "tap-record.txt";
    play("tap", "150 tap PlayButton\n", 160, "--record '" + record.string() + "'");
    const std::string recorded = readText(record);
    std::smatch down;
    ASSERT_TRUE(std::regex_search(recorded, down, std::regex(R"(150 mouse down (\S+) (\S+))"))) << recorded;
    EXPECT_NE(recorded.find("151 mouse up"), std::string::npos) << recorded;

    const auto lines =
        play("click", "150 mouse down " + down[1].str() + " " + down[2].str() + "\n150 mouse up\n", 200);
    EXPECT_GT(firstFrameIn(lines, "Start"), 150);
    EXPECT_EQ(lines.back()["gm"]["pPrgCtrl"], "Play");
}

TEST_F(InputRun, EscapePausesTheClockAndResumesIt) {
    const auto lines = play("pause",
                            "150 key down return\n151 key up return\n300 key down escape\n301 key up escape\n"
                            "400 key down escape\n401 key up escape\n"
                            "450 app background\n470 app foreground\n500 key down escape\n",
                            520);
    EXPECT_GT(firstFrameIn(lines, "Start"), 150) << "Enter presses Play";
    auto at = [&](long frame) { return lines.at(static_cast<std::size_t>(frame - 1)); };
    EXPECT_FALSE(at(300)["pause"]["paused"]);
    // Frame 301 sees Escape: from there until Escape again, the clock and the run stand still.
    const double stopped = at(301)["time"];
    for (long f = 301; f <= 400; ++f) {
        EXPECT_TRUE(at(f)["pause"]["paused"]) << f;
        EXPECT_EQ(at(f)["pause"]["timeScale"], 0.0) << f;
        EXPECT_EQ(at(f)["time"], stopped) << f;
        EXPECT_EQ(at(f)["player"]["position"], at(301)["player"]["position"]) << f;
        EXPECT_EQ(at(f)["popups"].size(), 1u) << "the Paused box stands";
    }
    EXPECT_FALSE(at(401)["pause"]["paused"]);
    EXPECT_GT(static_cast<double>(at(402)["time"]), stopped);
    EXPECT_TRUE(at(402)["popups"].empty());
    // Going to the background pauses too; coming back leaves it paused until the player resumes.
    EXPECT_TRUE(at(451)["pause"]["paused"]);
    EXPECT_TRUE(at(480)["pause"]["paused"]);
    EXPECT_EQ(at(480)["time"], at(451)["time"]);
    EXPECT_FALSE(at(501)["pause"]["paused"]);
}

TEST_F(InputRun, ABenchmarkRunLeavingTheWindowKeepsGoingAndWarnsOfAnyPause) {
    // Leaving the window pauses a player's run; a measured run goes on, and says when it was
    // paused all the same (here by Escape), since its frames would then measure the pause.
    const std::string race =
        "150 key down return\n151 key up return\n300 app background\n320 app foreground\n";
    const std::string escape = race + "400 key down escape\n401 key up escape\n";
    struct Case {
        const char* name;
        std::string script, flags;
        bool pausedAt301, pausedAt402, warned;
    };
    const Case cases[] = {
        {"player", race, "", true, true, false},
        {"bench", race, "--bench", false, false, false},
        {"uncapped", race, "--uncapped", false, false, false},
        {"bench-escape", escape, "--bench", false, true, true},
    };
    for (const Case& c : cases) {
        const fs::path out = dir / (std::string(c.name) + "-out.txt");
        const auto lines = play(c.name, c.script, 420, c.flags + " > '" + out.string() + "'");
        ASSERT_EQ(lines.size(), 420u) << c.name;
        EXPECT_GT(firstFrameIn(lines, "Start"), 150) << c.name;
        EXPECT_EQ(lines.at(300)["pause"]["paused"], c.pausedAt301) << c.name;
        EXPECT_EQ(lines.at(401)["pause"]["paused"], c.pausedAt402) << c.name;
        EXPECT_EQ(static_cast<double>(lines.at(330)["time"]) > static_cast<double>(lines.at(300)["time"]),
                  !c.pausedAt301)
            << c.name;
        const std::string printed = readText(out);
        EXPECT_EQ(printed.find("warning: the game was paused") != std::string::npos, c.warned)
            << c.name << "\n"
            << printed;
    }
}

TEST_F(InputRun, ArrowKeysSteerByTheHeadingsOfTheSameDrag) {
    // Right held from frame 300 to 330, then left from 360 to 420: the keys press at the lower
    // middle a frame later, move the pointer by the drag speed every frame and lift on release.
    const float dt = 1.0f / 60.0f, y = 1024 * clKeyControl::cDRAG_HEIGHT;
    std::ostringstream keys, drag;
    keys << "150 key down return\n151 key up return\n";
    drag << keys.str();
    auto hold = [&](const char* key, float direction, long from, long to) {
        keys << from << " key down " << key << "\n" << to << " key up " << key << "\n";
        float x = 384;
        drag << from + 1 << " mouse down " << x << " " << y << "\n";
        for (long f = from + 1; f < to; ++f) {
            x += direction * clKeyControl::cDRAG_SPEED * dt;
            char line[96];
            std::snprintf(line, sizeof line, "%ld mouse move %.9g %.9g\n", f + 1, x, y);
            drag << line;
        }
        drag << to + 1 << " mouse up\n";
    };
    hold("right", 1, 300, 330);
    hold("a", -1, 360, 420);
    const auto byKeys = play("keys", keys.str(), 460), byDrag = play("drag", drag.str(), 460);
    double widest = 0;
    for (std::size_t i = 0; i < byKeys.size(); ++i) {
        ASSERT_EQ(byKeys[i].value("player", nlohmann::json()), byDrag[i].value("player", nlohmann::json()))
            << "frame " << i + 1;
        if (byKeys[i].contains("player"))
            widest = std::max(widest, std::fabs(static_cast<double>(byKeys[i]["player"]["heading"])));
    }
    EXPECT_GT(widest, 20.0) << "the keys turned the skier";
}

TEST_F(InputRun, ARecordedWindowSessionReplaysHeadlessToTheSameTrace) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no xvfb-run to open a window in";
    // The bot drags through the window's input like a player; its pointer positions are
    // anything but round numbers, so a replay only matches if they are written exactly.
    const fs::path record = dir / "session.txt", windowTrace = dir / "window.jsonl";
    std::ostringstream cmd;
    cmd << "xvfb-run -a -s '-screen 0 1280x1024x24' " << bin()
        << " --autoplay --dt 0.0166667 --frames 700 --seed 3"
        << " --save-dir '" << (dir / "window-save").string() << "' --record '" << record.string()
        << "' --trace '" << windowTrace.string() << "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.str().c_str()), 0) << cmd.str();
    const std::string session = readText(record);
    ASSERT_NE(session.find("mouse move"), std::string::npos) << "the session holds drags";

    const fs::path replayTrace = dir / "replay.jsonl";
    std::ostringstream replay;
    replay << bin() << " --headless --dt 0.0166667 --frames 700 --seed 3 --save-dir '"
           << (dir / "replay-save").string() << "' --input '" << record.string() << "' --trace '"
           << replayTrace.string() << "' 2>/dev/null";
    ASSERT_EQ(std::system(replay.str().c_str()), 0);
    const std::string window = readText(windowTrace);
    ASSERT_FALSE(window.empty());
    EXPECT_TRUE(window == readText(replayTrace)) << "the replay parted from the window's run";
}

// A trace can be followed while the game runs: it is written out at least once a second, not
// only in large pieces or at the end (900 frames of it are less than one such piece).
TEST_F(InputRun, TheTraceIsWrittenWhileTheWindowRuns) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no xvfb-run to open a window in";
    const fs::path trace = dir / "live.jsonl", done = dir / "done";
    std::ostringstream cmd;
    cmd << "(xvfb-run -a -s '-screen 0 1280x1024x24' " << bin() << " --autoplay --dt 0.0166667 --frames 900"
        << " --save-dir '" << (dir / "save").string() << "' --trace '" << trace.string()
        << "' >/dev/null 2>&1; touch '" << done.string() << "') &";
    ASSERT_EQ(std::system(cmd.str().c_str()), 0);
    bool seenWhileRunning = false;
    for (int tries = 0; tries < 3000 && !fs::exists(done); ++tries) { // at most five minutes
        if (readText(trace).find('\n') != std::string::npos) {
            seenWhileRunning = !fs::exists(done);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    for (int tries = 0; tries < 3000 && !fs::exists(done); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(fs::exists(done)) << "the game did not end";
    EXPECT_TRUE(seenWhileRunning) << "the trace stayed empty until the game ended";
    std::size_t lines = 0;
    for (char c : readText(trace))
        lines += c == '\n';
    EXPECT_EQ(lines, 900u) << "every frame written, once";
}

TEST(CommandLine, VersionAndManual) {
    EXPECT_EQ(output(bin() + " --version"), "tollimere 1.0.0\n");
    const std::string help = output(bin() + " --help");
    for (const char* part : {"--headless", "CONTROLS", "Escape", "F11", "SETTINGS", "platform", "device",
                             "INPUT SCRIPTS", "touch down", "tap PlayButton", "pad axis", "--verbose"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
    for (int i = 0; i < clLocStrings::cLANGUAGE_COUNT; ++i) {
        const std::string code = clLocStrings::cLANGUAGE_CODES[static_cast<std::size_t>(i)];
        EXPECT_NE(help.find(" " + code + " " + std::to_string(i)), std::string::npos)
            << "ui.language " << code;
    }
}

} // namespace
