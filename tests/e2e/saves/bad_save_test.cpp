// The real game, headless and played by the bot, over save files a failing disk or a hostile
// user could leave: it starts, says what is wrong, plays a run to its end and leaves a whole
// profile behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "profile/clProfileFile.h"
#include "profile/clProfileManagerDefs.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened reads as empty text. A game that wrote no trace therefore shows up
// later as a run that never ended.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// The temporary stream closes at the end of the statement, so the bytes are on file before the
// game is launched.
void writeBytes(const fs::path& p, const Bytes& b) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}
// Edits a default profile and encodes it, so a case differs from a sound file just in the field it
// sets. The parameter is a plain function pointer: a lambda passed here cannot capture.
Bytes profileWith(void (*edit)(clProfileManagerDefs::clData&)) {
    clProfileManagerDefs::clData d;
    edit(d);
    return clProfileFile::mEncode(d);
}

struct Case {
    const char* name;
    // Called with the profile's path while nothing is there yet. It is a std::function because the
    // random bytes case captures its data.
    std::function<void(const fs::path& profile)> make;
    const char* says;     // a line of the log naming the problem; empty when the file is sound
    bool replaced = true; // a folder cannot be saved over: it is left alone
};

struct Outcome {
    int status = -1;
    std::string log;
    std::vector<std::string> ends; // how each run ended
};

// Runs on several threads at once, so it keeps to paths under its own dir and reports through the
// returned value instead of through test assertions.
Outcome play(const fs::path& dir) {
    const fs::path save = dir / "save", trace = dir / "trace.jsonl", log = dir / "log.txt";
    const std::string cmd = "'" + std::string(TOLLIMERE_BIN_DIR) +
                            "/tollimere' --headless --autoplay --dt 0.1 --frames 900 --save-dir '" +
                            save.string() + "' --trace '" + trace.string() + "' --log '" + log.string() +
                            "' >/dev/null 2>&1";
    Outcome o;
    const int status = std::system(cmd.c_str());
    // std::system gives a wait status, not an exit code: on Linux an exit with 3 arrives as 768
    // and is unpacked to 3 here. Anything but a normal exit becomes -1, which fails the check for
    // 0.
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    o.log = readText(log);
    std::istringstream in(readText(trace));
    std::string prev;
    for (std::string line; std::getline(in, line);) {
        // Parsing is told not to throw, as an exception leaving a worker thread would end the
        // whole test program. A broken line gives a discarded value, which is not an object and is
        // skipped.
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !j.contains("engine")) continue;
        const std::string state = j["engine"]["pPrgCtrl"];
        // Counts a run when its end state first appears, not on each frame that state lasts.
        if (state != prev && (state == "Victory" || state == "Defeat")) o.ends.push_back(state);
        prev = state;
    }
    return o;
}

TEST(BadSaveFiles, TheGameSaysWhatIsWrongPlaysOnAndLeavesAWholeProfile) {
    const fs::path root = fs::temp_directory_path() / ("tollimere-e2e-saves-" + std::to_string(::getpid()));
    fs::remove_all(root);
    // The fixed seed makes the noise the same every time. It has the full 101 bytes, so its length
    // alone gives no reason to refuse it.
    std::mt19937 rng(17);
    Bytes noise(101);
    for (auto& b : noise)
        b = static_cast<std::uint8_t>(rng());
    const std::string loadFailed = "clProfiles::mLoadData -> Exception: ";
    // The order matters: a case's position names its folder, and the last check reads folder 11,
    // the "display 2^31 - 1" case. Insert a case before it and that number must change too.
    const std::vector<Case> cases = {
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, "it is a folder", false},
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "it is a pipe"},
        {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "it is a device"},
        {"empty", [](const fs::path& p) { writeBytes(p, {}); }, "(0 of 101 bytes)"},
        {"1 byte", [](const fs::path& p) { writeBytes(p, {1}); }, "(1 of 101 bytes)"},
        {"100 bytes", [](const fs::path& p) { writeBytes(p, Bytes(100, 1)); }, "(100 of 101 bytes)"},
        {"102 bytes",
         [](const fs::path& p) {
             // A sound default profile with one byte too many at its end. No log text is asked
             // for, but the run must still end and leave a file of the right size.
             Bytes b = profileWith([](auto&) {});
             b.push_back(9);
             writeBytes(p, b);
         },
         ""},
        {"1 MB", [](const fs::path& p) { writeBytes(p, Bytes(1 << 20, 1)); }, "more than the"},
        {"random bytes", [noise](const fs::path& p) { writeBytes(p, noise); }, ""},
        {"stage -1",
         [](const fs::path& p) { writeBytes(p, profileWith([](auto& d) { d.pProperties.pStageIdx = -1; })); },
         "stage index -1 is outside 0 to 6"},
        {"stage 2^31 - 1",
         [](const fs::path& p) {
             writeBytes(p, profileWith([](auto& d) { d.pProperties.pStageIdx = INT32_MAX; }));
         },
         ""},
        {"display 2^31 - 1",
         [](const fs::path& p) {
             writeBytes(p, profileWith([](auto& d) { d.pProperties.pStageNum = INT32_MAX; }));
         },
         ""},
    };
    // Sized before the threads start, so each one writes to its own element and the vector never
    // moves under them. No lock is needed.
    std::vector<Outcome> outcomes(cases.size());
    std::vector<std::thread> runs;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const fs::path dir = root / std::to_string(i);
        fs::create_directories(dir / "save");
        // The bad file is made on the main thread, before the game that will read it is started.
        cases[i].make(dir / "save" / clProfileManagerDefs::cDATA_FILENAME);
        // i and dir are copied because they change or end with the loop, while outcomes is shared
        // by reference and outlives the threads.
        runs.emplace_back([&outcomes, i, dir] { outcomes[i] = play(dir); });
    }
    // Nothing may read outcomes before every thread is joined.
    for (auto& t : runs)
        t.join();

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const Outcome& o = outcomes[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(o.status, 0);
        if (*c.says) {
            EXPECT_NE(o.log.find(c.says), std::string::npos) << o.log;
        }
        // The exception prefix belongs to files that could not be loaded. "stage -1" is well
        // formed with a value out of range, so its own message is enough.
        if (*c.says && std::string(c.name).find("stage") == std::string::npos) {
            EXPECT_NE(o.log.find(loadFailed), std::string::npos) << o.log;
        }
        EXPECT_FALSE(o.ends.empty()) << "the run never ended\n" << o.log;
        const fs::path profile = root / std::to_string(i) / "save" / clProfileManagerDefs::cDATA_FILENAME;
        // The folder must still stand, and the failed save must be in the log. The checks below
        // need a regular file, so this case leaves here.
        if (!c.replaced) {
            EXPECT_TRUE(fs::is_directory(profile)) << "nothing is deleted";
            EXPECT_NE(o.log.find("clProfiles::mSaveData -> Exception: "), std::string::npos) << o.log;
            continue;
        }
        // symlink_status looks at the entry itself, so a link still in place fails even if it
        // leads to a file. Stopping here also matters for the read below, which would never finish
        // on /dev/zero.
        ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(profile)));
        const std::string bytes = readText(profile);
        ASSERT_EQ(bytes.size(), clProfileManagerDefs::cDATA_FILE_SIZE);
        clProfileManagerDefs::clData d;
        std::string error;
        EXPECT_TRUE(clProfileFile::mDecode(
            {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, d, error));
    }
    // The largest level number does not overflow when a won run counts it on.
    const std::string shown = readText(root / "11" / "save" / clProfileManagerDefs::cDATA_FILENAME);
    clProfileManagerDefs::clData d;
    std::string error;
    ASSERT_TRUE(clProfileFile::mDecode({reinterpret_cast<const std::uint8_t*>(shown.data()), shown.size()}, d,
                                       error));
    // The number has to stay at 2147483647, the largest a signed 32-bit integer holds; one more
    // would not fit.
    EXPECT_EQ(d.pProperties.pStageNum, INT32_MAX);
    // Reached at the end alone: an ASSERT that stops the test earlier leaves the folders and logs
    // in place.
    fs::remove_all(root);
}

} // namespace
