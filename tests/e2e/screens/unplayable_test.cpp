// The real game, headless, when a course cannot be played or progress cannot be kept: Play
// never starts an endless run, the log names the reason and the player is told on the menu.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

#include "level/clLevelDefs.h"
#include "level/clLevelDefsFile.h"

namespace {

namespace fs = std::filesystem;

// Runs the real game with a damaged level file, with no data or with a save folder that cannot be
// made, and checks what its log, trace and error stream say. SetUp writes a script that taps Play
// twice, and play() runs the game with it and returns the states of the run engine.
// dataWithLevels() prepares a data folder and returns the environment setting that play() puts
// before the command. Each run in a test uses the same trace and log paths, so they are read
// before the next one starts.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Unplayable : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name joins the process id, so each test in this process has a folder of its
        // own.
        dir = fs::temp_directory_path() /
              ("tollimere-e2e-unplayable-" + std::to_string(::getpid()) + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The second tap is there to show that a refusal already logged is not logged again.
        std::ofstream(dir / "in.txt") << "150 tap PlayButton\n300 tap PlayButton\n";
    }
    void TearDown() override { fs::remove_all(dir); }
    // Runs 420 frames tapping Play twice; the states the run engine went through.
    std::vector<std::string> play(const std::string& save, const std::string& env = "") {
        // A setting placed before the command holds for this one process only; with none, just a
        // leading space is left.
        const std::string cmd = env + " '" + std::string(TOLLIMERE_BIN_DIR) +
                                "/tollimere' --headless --frames 420 --save-dir '" + save + "' --input '" +
                                (dir / "in.txt").string() + "' --trace '" + (dir / "trace.jsonl").string() +
                                "' --log '" + (dir / "log.txt").string() + "' >/dev/null 2>&1";
        // The status must be 0 even when the course is refused: the game goes on at the menu and
        // ends after its 420 frames.
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        std::vector<std::string> states;
        std::istringstream in(readText(dir / "trace.jsonl"));
        for (std::string line; std::getline(in, line);) {
            const auto j = nlohmann::json::parse(line);
            // Frames without an engine entry are skipped and repeats in a row are folded, so a
            // long stay in one state gives one entry.
            if (j.contains("engine") && (states.empty() || states.back() != j["engine"]["pPrgCtrl"]))
                states.push_back(j["engine"]["pPrgCtrl"]);
        }
        return states;
    }
    // A copy of the game's data with another level file.
    std::string dataWithLevels(const std::vector<std::uint8_t>& aBytes) {
        // The copy does not overwrite, so it throws if the files are already there; a caller that
        // uses this twice must remove the data folder first.
        fs::copy(TOLLIMERE_DATA_DIR, dir / "data", fs::copy_options::recursive);
        // Truncating drops the copied level file whole, so a shorter replacement such as three
        // bytes leaves nothing of it behind.
        std::ofstream(dir / "data" / "LevelDefs.bytes", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(aBytes.data()), static_cast<std::streamsize>(aBytes.size()));
        return "TOLLIMERE_DATA_DIR='" + (dir / "data").string() + "'";
    }
    fs::path dir;
};

TEST_F(Unplayable, ACourseThatFailsItsChecksNeverStarts) {
    clLevelDefs noGoal;
    for (int p = 0; p < 7; ++p)
        noGoal.mAddPatternEntry(); // seven empty courses: no goal anywhere
    // The two files fail at different stages: the first can be read but its courses break the goal
    // rule, the second cannot be read at all.
    const std::pair<std::vector<std::uint8_t>, const char*> files[] = {
        {clLevelDefsFile::mWrite(noGoal), "pattern 0: 0 goals (item 0); exactly one is needed"},
        {{1, 2, 3}, "the level file cannot be read"},
    };
    for (const auto& [bytes, says] : files) {
        SCOPED_TRACE(says);
        // Clears the copy made for the previous case, which would otherwise stop the next copy.
        fs::remove_all(dir / "data");
        const auto states = play((dir / "save").string(), dataWithLevels(bytes));
        for (const auto& s : states)
            EXPECT_TRUE(s == "Null") << "the run engine went to " << s;
        const std::string log = readText(dir / "log.txt"),
                          refused = "clSubMain: the course of stage 0 cannot start: ";
        // The second search starts one character after the first match. If there was no match,
        // npos + 1 wraps to 0 and the search simply covers the whole log again.
        const auto at = log.find(refused);
        EXPECT_NE(at, std::string::npos) << log;
        EXPECT_EQ(log.find(refused, at + 1), std::string::npos) << "said once for two presses: " << log;
        EXPECT_NE(log.find(says), std::string::npos) << log;
        // The first press says it on screen too.
        EXPECT_NE(readText(dir / "trace.jsonl").find("\"popups\":[{\"popupID\""), std::string::npos);
    }
}

TEST_F(Unplayable, ASaveFolderThatCannotBeMadeIsSaidOnceWithItsReason) {
    // An ordinary file stands where the path needs a folder, so making "file/save" fails with the
    // system's "Not a directory".
    std::ofstream(dir / "file") << "in the way";
    const auto states = play((dir / "file" / "save").string());
    EXPECT_NE(std::find(states.begin(), states.end(), "Process"), states.end()) << "the game still plays";
    const std::string log = readText(dir / "log.txt");
    // The game's message shows the folder with a slash at its end, hence the "/" before the colon.
    const std::string line = "WARNING: cannot create the save folder " + (dir / "file" / "save").string() +
                             "/: Not a directory; progress will not be kept";
    const auto at = log.find(line);
    EXPECT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "said once";
    EXPECT_EQ(log.find("Exception"), std::string::npos) << "and no save repeats it: " << log;
}

// A binary run away from its data: the terminal says the data is missing and where it was
// looked for; the menu says so too, not that a course is damaged.
TEST_F(Unplayable, WithoutItsDataTheGameSaysWhereItLookedForIt) {
    // The folder exists but is empty, so what is missing is the level file and not the place it is
    // looked for.
    fs::create_directories(dir / "nodata");
    // play() throws the error stream away, and this test has to read it, so the command is built
    // here.
    const std::string cmd =
        "TOLLIMERE_DATA_DIR='" + (dir / "nodata").string() + "' '" + std::string(TOLLIMERE_BIN_DIR) +
        "/tollimere' --headless --frames 420 --save-dir '" + (dir / "save").string() + "' --input '" +
        (dir / "in.txt").string() + "' --trace '" + (dir / "trace.jsonl").string() + "' --log '" +
        (dir / "log.txt").string() + "' >/dev/null 2>'" + (dir / "err.txt").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::string err = readText(dir / "err.txt");
    EXPECT_NE(
        err.find("ERROR: the game's data is missing: it was looked for in " + (dir / "nodata").string()),
        std::string::npos)
        << err;
    const std::string log = readText(dir / "log.txt");
    EXPECT_NE(
        log.find("clSubMain: the course of stage 0 cannot start: the game's data is missing: there is no " +
                 (dir / "nodata" / "LevelDefs.bytes").string()),
        std::string::npos)
        << log;
    // Searches the raw trace for the quoted state name, which covers all frames without parsing
    // them.
    EXPECT_EQ(readText(dir / "trace.jsonl").find("\"Process\""), std::string::npos) << "no run starts";
}

} // namespace
