// The real game, headless, played by the --autoplay bot through its input: every course can
// be won, a won level moves the saved stage on by one, and the menu comes back with the next level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

#include "profile/clProfileFile.h"
#include "profile/clProfileManagerDefs.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector, because the stream iterator then starts at
// its end.
std::vector<std::uint8_t> readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AutoplayRace : public ::testing::Test {
protected:
    // The process id and the case's name keep the folders apart when several test processes run at
    // once. Anything left under the same name is cleared first, since an old profile would change
    // the stage the game starts from.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A course's case is named "TheBotWinsIt/3": one folder, not a folder inside one.
        std::string name = info->name();
        std::replace(name.begin(), name.end(), '/', '-');
        dir = fs::temp_directory_path() / ("tollimere-e2e-race-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir / "save");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Starts from default data and sets the two stage fields alone, packed by the game's own
    // encoder. It has to come before play(), which launches the game on this folder; the stream
    // closes on return, so the game finds the file complete.
    void writeProfile(std::int32_t aStage, std::int32_t aDisplay) {
        clProfileManagerDefs::clData data;
        data.pProperties.pStageIdx = aStage;
        data.pProperties.pStageNum = aDisplay;
        const auto bytes = clProfileFile::mEncode(data);
        std::ofstream out(dir / "save" / clProfileManagerDefs::cDATA_FILENAME, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A file that does not decode is recorded as a failure but does not stop the test, so checks
    // on the returned fields may fail after it.
    clProfileManagerDefs::clData readProfile() {
        clProfileManagerDefs::clData data;
        std::string error;
        const auto bytes = readBytes(dir / "save" / clProfileManagerDefs::cDATA_FILENAME);
        EXPECT_TRUE(clProfileFile::mDecode(bytes, data, error)) << error;
        return data;
    }
    // Waits for the game to exit before it reads the trace, one JSON object to a line. The save
    // folder is kept until TearDown, so readProfile() afterwards sees what this session saved.
    std::vector<nlohmann::json> play(int aFrames, const std::string& aFlags = "") {
        const fs::path trace = dir / "trace.jsonl";
        std::ostringstream cmd;
        cmd << "'" << TOLLIMERE_BIN_DIR << "/tollimere' --headless --autoplay " << aFlags << " --frames "
            << aFrames << " --save-dir '" << (dir / "save").string() << "' --trace '" << trace.string()
            << "' --log '" << (dir / "log.txt").string() << "' 2>/dev/null";
        EXPECT_EQ(std::system(cmd.str().c_str()), 0);
        std::vector<nlohmann::json> lines;
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    // The runs of a session: how each ended and how many swimmers reached the island.
    struct Run {
        std::string end;
        int delivered = 0;
        int stage = -1, display = -1;
    };
    // Turns a trace of frames into a list of finished runs by watching for the engine's state to
    // change. Frames without an engine are passed over and leave the remembered state as it was.
    static std::vector<Run> runs(const std::vector<nlohmann::json>& aLines) {
        std::vector<Run> out;
        std::string prev;
        for (const auto& l : aLines) {
            if (!l.contains("engine")) continue;
            const std::string state = l["engine"]["pPrgCtrl"];
            // An end state can last for many frames, and just its first one counts: Play, Victory,
            // Victory, Play, Defeat gives two runs, not three.
            if (state != prev && (state == "Victory" || state == "Defeat")) {
                Run r;
                r.end = state;
                // Each comparison adds 0 or 1, so two swimmers in state "Null" out of three make
                // delivered 2. The match is with that text; a JSON null would not count.
                for (const auto& s : l["player"]["swimmers"])
                    r.delivered += s == "Null";
                r.stage = l["stage"]["pNumber"];
                r.display = l["stage"]["pDisplay"];
                out.push_back(r);
            }
            prev = state;
        }
        return out;
    }

    fs::path dir;
};

class EveryCourse : public AutoplayRace, public ::testing::WithParamInterface<int> {};

TEST_P(EveryCourse, TheBotWinsIt) {
    const int stage = GetParam();
    // The saved index counts from 0 and the level number shown from 1: course 3 is written as 3
    // and 4, and after the win 4 and 5 are expected.
    writeProfile(stage, stage + 1);
    // The frame count has to leave time for one run to end and be saved, yet not for a second win,
    // which would move the stage on by two and fail the checks below.
    const auto lines = play(2600);
    const auto r = runs(lines);
    // Has to stop the test here, as the lines below read r[0].
    ASSERT_FALSE(r.empty()) << "no run ended";
    EXPECT_EQ(r[0].stage, stage);
    EXPECT_EQ(r[0].end, "Victory");
    EXPECT_GT(r[0].delivered, 0);
    std::printf("course %d: %d swimmers delivered\n", stage, r[0].delivered);
    const auto data = readProfile();
    // There is no wrap at the last course: winning course 6 has to save index 7.
    EXPECT_EQ(data.pProperties.pStageIdx, stage + 1);
    EXPECT_EQ(data.pProperties.pStageNum, stage + 2);
}

// The end of the range is left out, so the courses are 0 to 6.
INSTANTIATE_TEST_SUITE_P(Courses, EveryCourse, ::testing::Range(0, 7));

// No profile is written first, so the session starts at level 1 and the count of wins alone
// predicts every later number.
TEST_F(AutoplayRace, RunAfterRunEachWinMovesTheStageOnAndTheMenuShowsTheNextLevel) {
    const auto lines = play(6000);
    const auto r = runs(lines);
    ASSERT_GE(r.size(), 3u);
    int wins = 0;
    for (std::size_t i = 0; i < r.size(); ++i) {
        EXPECT_TRUE(r[i].end == "Victory" || r[i].end == "Defeat");
        // The number is checked before this run's own win is added, since it names the level just
        // played. Victory, Defeat, Victory must show 1, 2, 2: a defeat repeats its level. The
        // profile then holds index 2 and number 3.
        EXPECT_EQ(r[i].display, 1 + wins) << "run " << i;
        wins += r[i].end == "Victory";
    }
    const auto data = readProfile();
    EXPECT_EQ(data.pProperties.pStageIdx, wins);
    EXPECT_EQ(data.pProperties.pStageNum, 1 + wins);
    // Back at the main menu after the last finished run, its caption names the next level.
    bool menuAgain = false;
    // The session can stop in the middle of a run, so the search goes back from the last frame
    // instead of looking at that one alone.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if ((*it).contains("gm") && (*it)["gm"]["pPrgCtrl"] == "MainMenu" && (*it).contains("stage") &&
            (*it)["stage"]["pDisplay"] == 1 + wins) {
            menuAgain = true;
            break;
        }
    EXPECT_TRUE(menuAgain);
}

TEST_F(AutoplayRace, TheBotTapsOnlyWhatARunNeeds) {
    // At the largest step the menus spring by quickly; a finger put down on them could rate the game.
    const auto lines = play(6000, "--dt 0.1");
    // Enough runs must finish for the bot to have met the menus between them several times.
    EXPECT_GE(runs(lines).size(), 5u);
    std::ifstream in(dir / "log.txt");
    for (std::string line; std::getline(in, line);)
        EXPECT_EQ(line.find("Open URL"), std::string::npos) << line;
    // The saved profile is a second witness beside the log: the rating flag must still be set
    // after all the runs.
    EXPECT_TRUE(readProfile().pRate.pEnabled) << "never sent to rate the game";
}

} // namespace
