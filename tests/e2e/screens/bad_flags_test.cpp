// The game refuses flags it cannot run with, before it opens anything, and says what it wanted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Starts the real game through the shell with one set of flags after another and judges it by its
// exit status and error stream. The fixture gives the process a temporary folder that holds the
// captured errors, the save folder and any files a test writes. run() adds a save folder and a
// short frame count where the flags name none, waits for the game to end and hands the error text
// back through its argument. The refused flags need a nonzero status and a telling phrase, while
// the accepted ones need status 0.
class BadFlags : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder, and
        // the removal clears what an earlier process with the same id left.
        dir = fs::temp_directory_path() / ("tollimere-e2e-flags-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "save");
    }
    void TearDown() override { fs::remove_all(dir); }
    // The exit status and what the game wrote to its error stream.
    int run(const std::string& flags, std::string& err) {
        const fs::path errFile = dir / "err.txt";
        // The default is added only when the flags do not name a save folder, so the case with an
        // empty --save-dir reaches the game as its only one.
        const std::string save = flags.find("--save-dir") == std::string::npos
                                     ? " --save-dir '" + (dir / "save").string() + "'"
                                     : "";
        // The flags go in unquoted so that the shell splits them into arguments; a case that needs
        // spaces inside one argument brings its own single quotes.
        const std::string cmd = "'" + std::string(TOLLIMERE_BIN_DIR) + "/tollimere' --headless" + save + " " +
                                flags + (flags.find("--frames") == std::string::npos ? " --frames 2" : "") +
                                " >/dev/null 2>'" + errFile.string() + "'";
        const int status = std::system(cmd.c_str());
        std::ifstream in(errFile);
        err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // std::system gives a wait status, not an exit code. A shell that did not exit normally
        // becomes -1, which cannot be mistaken for success.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path dir;
};

TEST_F(BadFlags, AreRefusedWithTheReason) {
    struct Case {
        std::string flags, says;
    };
    // The --dt cases cover both ends and the parsing: 0 is itself refused, 1e39 is too large for a
    // float while 1e9 fits in one but is over the limit, and "fast" is no number.
    const Case cases[] = {
        {"--dt nan", "above 0 and at most 0.1"},
        {"--dt inf", "above 0 and at most 0.1"},
        {"--dt 1e39", "above 0 and at most 0.1"},
        {"--dt 1e9", "above 0 and at most 0.1"},
        {"--dt 0.5", "above 0 and at most 0.1"},
        {"--dt 0", "above 0 and at most 0.1"},
        {"--dt -0.01", "above 0 and at most 0.1"},
        {"--dt fast", "above 0 and at most 0.1"},
        {"--frames -5", "--frames: must be 0 or more (a whole number of frames), not -5"},
        {"--frames many", "--frames: must be 0 or more"},
        {"--screenshot x.png --at-frame -1", "--at-frame: must be 0 or more"},
        {"--save-dir ''", "must not be empty"},
        {"--settings /tmp", "--settings"},
        {"--input /tmp", "--input"},
        {"--settings /no/such/settings.toml", "--settings"},
        {"--set 'news.server = http://x'", "--set: line 1, column"},
        {"--set 'news.server'", "--set: line 1, column"},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_NE(run(c.flags, err), 0) << c.flags;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.flags << ": " << err;
        EXPECT_LT(err.size(), 400u) << c.flags << ": the message stays short: " << err;
    }
}

// A --set line is a line of the settings file read after it: it wins over the file, and its
// value is checked as the file's would be.
TEST_F(BadFlags, SetLinesGoOverTheSettingsFileAndAreCheckedAsItsLines) {
    // The file names a server and --set empties it, so the log line about no news server can only
    // appear if --set won. The bad net.max_bytes is reported, yet the status stays 0.
    std::ofstream(dir / "settings.toml") << "news.server = \"http://127.0.0.1:9\"\n";
    const fs::path log = dir / "log.txt";
    std::string err;
    ASSERT_EQ(run("--frames 60 --settings '" + (dir / "settings.toml").string() +
                      "' --set 'news.server = \"\"' --set 'net.max_bytes = 0' --log '" + log.string() + "'",
                  err),
              0)
        << err;
    std::ifstream in(log);
    const std::string said{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(said.find("NF: no news server configured"), std::string::npos) << said;
    EXPECT_NE(err.find("setting net.max_bytes should be a number from 1 to"), std::string::npos) << err;
}

TEST_F(BadFlags, TheLargestAllowedStepStillRuns) {
    std::string err;
    EXPECT_EQ(run("--dt 0.1", err), 0) << err;
    // Zero frames is within "0 or more", so it must be accepted; run() sees --frames here and adds
    // none of its own.
    EXPECT_EQ(run("--dt 0.001 --frames 0", err), 0) << err;
}

} // namespace
