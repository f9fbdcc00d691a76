// tollimere-tool levels build|dump|check|stats, and the shipped courses.
#include "level/clLevelCheck.h"
#include "level/clLevelDefsFile.h"
#include "level/clLevelJson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// directory_iterator gives no fixed order, and a file's place in this list decides its pattern
// index, so the paths are sorted.
std::vector<fs::path> sources() {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(fs::path(TOLLIMERE_SOURCE_DIR) / "content/levels"))
        if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end()); // the build's glob order
    return files;
}

// Returns an empty string when the file cannot be opened, so a missing file looks the same as an
// empty one.
std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

class LevelTool : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("tollimere-tool-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the tool through the shell with both streams sent to files in the test folder. Each run
    // overwrites them, so the text is copied into the result at once.
    ToolRun tool(const std::string& args) {
        const std::string cmd = std::string(TOLLIMERE_BIN_DIR) + "/tollimere-tool " + args + " > " +
                                (dir / "out").string() + " 2> " + (dir / "err").string();
        const int raw = std::system(cmd.c_str());
        // system() returns a wait status, not the exit code itself. A process that did not exit
        // normally, for example one ended by a signal, gives -1 and so matches neither expected
        // status.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(dir / "out"), slurp(dir / "err")};
    }
    std::string buildShipped() {
        std::string args = "levels build -o " + (dir / "LevelDefs.bytes").string();
        for (const auto& s : sources())
            args += " " + s.string();
        const ToolRun r = tool(args);
        // EXPECT is used because an ASSERT needs a function returning void. After a failed build
        // the path is still returned, and the caller's own checks fail in turn.
        EXPECT_EQ(r.status, 0) << r.err;
        return (dir / "LevelDefs.bytes").string();
    }
    fs::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    }
};

TEST_F(LevelTool, BuildThenDumpJsonGivesBackTheSources) {
    const ToolRun r = tool("levels dump --json " + buildShipped());
    ASSERT_EQ(r.status, 0) << r.err;
    const json dump = json::parse(r.out);
    const auto files = sources();
    ASSERT_EQ(dump["patterns"].size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].string());
        // Parsed values are compared, so layout and key order in the source files do not matter,
        // but each key and number must survive the trip through the binary file.
        EXPECT_EQ(dump["patterns"][i], json::parse(slurp(files[i])));
    }
}

TEST_F(LevelTool, StatsCheckAndDumpOfTheShippedFile) {
    const std::string file = buildShipped();
    const ToolRun stats = tool("levels stats " + file);
    EXPECT_EQ(stats.status, 0);
    unsigned patterns = 0, elements = 0;
    double millis = -1;
    // sscanf returns the number of values converted, so 3 means that both counts and the time were
    // found in this wording.
    EXPECT_EQ(std::sscanf(stats.out.c_str(), "%u patterns, %u elements, read in %lf ms", &patterns, &elements,
                          &millis),
              3)
        << stats.out;
    EXPECT_EQ(patterns, 7u);
    EXPECT_GT(elements, 7u * 8u);
    EXPECT_GE(millis, 0.0);
    // The first line break must also be the last character, which proves that there is exactly one
    // line.
    EXPECT_EQ(stats.out.find('\n'), stats.out.size() - 1) << "one line";
    const ToolRun check = tool("levels check " + file);
    EXPECT_EQ(check.status, 0) << check.out;
    // A file without problems prints nothing at all, so output and exit status agree.
    EXPECT_EQ(check.out, "");
    const ToolRun dump = tool("levels dump " + file);
    EXPECT_EQ(dump.status, 0);
    // Patterns are numbered from zero, so the seventh and last is 6.
    EXPECT_NE(dump.out.find("pattern 6 (stage index 6)"), std::string::npos);
    EXPECT_NE(dump.out.find("Game/Items/Item_00"), std::string::npos);
}

TEST_F(LevelTool, CheckPrintsEachProblemOnItsLineAndFails) {
    const auto bad = write("bad.json", R"({"elements":[
        {"type":2,"id":1,"position":[3,0,10],"rotation":[0,180,0],"behavior":0,"delayRun":0,"moveCtrl":0,"rotateCtrl":0,"scaleCtrl":0,"jumpCtrl":0}]})");
    // build accepts this file because its form is right; x = 3 and the missing goal are questions
    // of content, which only check reports.
    ASSERT_EQ(tool("levels build -o " + (dir / "bad.bytes").string() + " " + bad.string()).status, 0);
    const ToolRun r = tool("levels check " + (dir / "bad.bytes").string());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 3)
        << r.out; // too few patterns, out of reach, no goal
    EXPECT_NE(r.out.find("outside the skier's reach"), std::string::npos);
}

TEST_F(LevelTool, BadInputIsAClearErrorAndLosesNothing) {
    const std::string file = buildShipped();
    const auto before = slurp(file);
    const auto bad = write("typo.json", R"({"elements":[{"typ":2}]})");
    ToolRun r = tool("levels build -o " + file + " " + bad.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("typo.json: elements[0]: unknown key \"typ\""), std::string::npos) << r.err;
    // Compares the entire content, so neither a truncated nor a partly written output would pass.
    EXPECT_EQ(slurp(file), before) << "a failed build keeps the old file";

    auto bytes = clLevelDefsFile::mWrite(clLevelDefs{});
    // Dropping just the last byte gives a file that begins correctly and ends too early, so the
    // error appears only at the end of reading.
    bytes.resize(bytes.size() - 1);
    std::ofstream(dir / "cut.bytes", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Each command that reads a level file must fail in the same way, naming the file and the byte
    // offset.
    for (const char* cmd : {"dump", "dump --json", "stats", "check"}) {
        r = tool(std::string("levels ") + cmd + " " + (dir / "cut.bytes").string());
        EXPECT_EQ(r.status, 1) << cmd;
        EXPECT_NE(r.err.find("cut.bytes: byte offset"), std::string::npos) << cmd << ": " << r.err;
    }
    r = tool("levels stats " + (dir / "missing.bytes").string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("missing.bytes: cannot open"), std::string::npos);
    // A folder or a pipe in the place of the level file is refused, not read or waited on.
    fs::create_directory(dir / "folder.bytes");
    // Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does
    // here, so a tool that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo((dir / "pipe.bytes").c_str(), 0600), 0);
    for (const char* name : {"folder.bytes", "pipe.bytes"}) {
        r = tool("levels stats " + (dir / name).string());
        EXPECT_EQ(r.status, 1) << name;
        EXPECT_NE(r.err.find(std::string(name) + ": cannot read: not a regular file"), std::string::npos)
            << name << ": " << r.err;
    }
}

// The seven courses: worth playing and rising in difficulty.
TEST(LevelCourses, SevenCoursesRisingInDifficulty) {
    clLevelDefs defs;
    for (const auto& f : sources()) {
        std::string error;
        defs.mAddPatternEntry();
        // The empty pattern is added first and then filled in place through back(). ASSERT stops
        // at the first unreadable course, since the later checks need all of them.
        ASSERT_TRUE(clLevelJson::mPatternFromJson(json::parse(slurp(f)), defs.pPattern.back(), error))
            << f << ": " << error;
    }
    ASSERT_EQ(defs.pPattern.size(), 7u);
    EXPECT_EQ(clLevelCheck::mProblems(defs), std::vector<std::string>{});
    // Carried from one stage to the next, so that neither count may fall. Equal counts are
    // allowed.
    std::size_t previousHazards = 0, previousSwimmers = 0;
    for (std::size_t s = 0; s < defs.pPattern.size(); ++s) {
        SCOPED_TRACE("stage " + std::to_string(s));
        std::vector<clBaseDefs::stElementEntry> swimmers, hazards;
        std::size_t ramps = 0, props = 0;
        float goalZ = 0, lastZ = 0;
        for (const auto& e : defs.pPattern[s].pElement) {
            // The same 50 is added to the goal and to everything else, so their order is
            // unaffected. It matters only for the 350 check below, which asks for a goal beyond z
            // 300 in the source file.
            if (e.pType == 2 && e.pID == 0)
                goalZ = e.pPosition.pZ + 50.0f;
            else
                lastZ = std::max(lastZ, e.pPosition.pZ + 50.0f);
            if (e.pType == 2 && e.pID == 1) swimmers.push_back(e);
            if (e.pType == 4) hazards.push_back(e);
            if (e.pType == 1) ++ramps;
            if (e.pType == 6) {
                ++props;
                EXPECT_GT(std::fabs(e.pPosition.pX), 2.0f) << "decoration stays off the skier's line";
                EXPECT_LE(e.pID, 2) << "prop 3 is the landing splash";
            }
        }
        EXPECT_GE(swimmers.size(), 8u);
        EXPECT_LE(swimmers.size(), 20u);
        EXPECT_GE(swimmers.size(), previousSwimmers);
        // The max makes the first stage need at least one hazard; after that the previous stage's
        // count is the lower limit.
        EXPECT_GE(hazards.size(), std::max<std::size_t>(previousHazards, 1));
        EXPECT_GE(ramps, 1u);
        EXPECT_GE(props, 4u);
        EXPECT_GT(goalZ, 350.0f) << "the goal lies past the rope release";
        EXPECT_GT(goalZ, lastZ) << "nothing lies beyond the goal";
        // The choice: most swimmers sit close behind or beside a hazard.
        std::size_t guarded = 0;
        // A swimmer counts once, however many hazards are near it. Near means less than 1.5 away
        // in x and less than 6 in z, in either direction, so a hazard just behind it counts too.
        for (const auto& w : swimmers)
            guarded += std::any_of(hazards.begin(), hazards.end(), [&](const auto& h) {
                return std::fabs(h.pPosition.pX - w.pPosition.pX) < 1.5f &&
                       std::fabs(h.pPosition.pZ - w.pPosition.pZ) < 6.0f;
            });
        // At least half must be guarded, with an allowance of four swimmers in the first stage.
        // With 8 swimmers, stage 0 needs 2 guarded, as 2 * 2 >= 8 - 4, and a later stage needs 4.
        EXPECT_GE(guarded * 2, swimmers.size() - (s == 0 ? 4 : 0))
            << guarded << " guarded of " << swimmers.size();
        previousHazards = hazards.size();
        previousSwimmers = swimmers.size();
    }
}

} // namespace
