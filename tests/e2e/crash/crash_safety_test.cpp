// The real game, played by the bot, killed with SIGKILL at random moments, some of them while a
// save is being written: the profile is whole every time and never goes back to older progress.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "profile/clProfileFile.h"
#include "profile/clProfileManagerDefs.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

struct Tally {
    std::atomic<int> kills{0}, midSave{0}, whole{0};
    std::mutex mutex;
    std::vector<std::string> failures;
    void fail(const std::string& why) {
        std::lock_guard<std::mutex> lock(mutex);
        failures.push_back(why);
    }
};

pid_t startGame(const fs::path& save, const fs::path& log) {
    const std::string bin = std::string(TOLLIMERE_BIN_DIR) + "/tollimere";
    std::vector<std::string> args = {bin,      "--headless", "--autoplay",  "--dt",  "0.1",       "--frames",
                                     "200000", "--save-dir", save.string(), "--log", log.string()};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, bin.c_str(), &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// One worker: its own save folder, killed again and again.
void worker(int aId, int aKills, const fs::path& aRoot, Tally& aTally) {
    const fs::path save = aRoot / std::to_string(aId), log = aRoot / (std::to_string(aId) + ".log");
    fs::create_directories(save);
    const fs::path profile = save / clProfileManagerDefs::cDATA_FILENAME, tmp = profile.string() + ".tmp";
    std::mt19937 rng(static_cast<unsigned>(1000 + aId));
    std::int32_t lastShown = 1;
    for (int k = 0; k < aKills; ++k) {
        const pid_t pid = startGame(save, log);
        if (pid <= 0) return aTally.fail("cannot start the game");
        const auto until =
            Clock::now() + std::chrono::milliseconds(std::uniform_int_distribution<int>(20, 3500)(rng));
        // Every other kill waits for a save to begin and lands while its temporary file is there.
        const bool hunt = k % 2 == 1;
        std::error_code ec;
        while (Clock::now() < until && !(hunt && fs::exists(tmp, ec)))
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ++aTally.kills;
        if (fs::exists(tmp, ec)) ++aTally.midSave;
        if (!fs::exists(profile, ec)) continue; // killed before the first save of a fresh install
        std::ifstream in(profile, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        clProfileManagerDefs::clData d;
        std::string error;
        if (bytes.size() != clProfileManagerDefs::cDATA_FILE_SIZE ||
            !clProfileFile::mDecode(bytes, d, error)) {
            aTally.fail("worker " + std::to_string(aId) + " kill " + std::to_string(k) +
                        ": a torn profile of " + std::to_string(bytes.size()) + " bytes");
            continue;
        }
        // The shown level only ever counts up (the stage index wraps after the seventh course).
        if (d.pProperties.pStageNum < lastShown)
            aTally.fail("worker " + std::to_string(aId) + " kill " + std::to_string(k) +
                        ": progress went back from level " + std::to_string(lastShown) + " to " +
                        std::to_string(d.pProperties.pStageNum));
        lastShown = d.pProperties.pStageNum;
        ++aTally.whole;
    }
}

TEST(CrashSafety, KilledAtRandomTheProfileIsAlwaysWholeAndNeverOlder) {
    // TOLLIMERE_KILLS raises the count for a longer soak.
    const int kills = envInt("TOLLIMERE_KILLS", 200), workers = envInt("TOLLIMERE_KILL_WORKERS", 8);
    const fs::path root = fs::temp_directory_path() / ("tollimere-e2e-crash-" + std::to_string(::getpid()));
    fs::remove_all(root);
    Tally tally;
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w)
        threads.emplace_back(worker, w, kills / workers + (w < kills % workers ? 1 : 0), std::cref(root),
                             std::ref(tally));
    for (auto& t : threads)
        t.join();
    std::printf("%d kills, %d during a save, %d profiles checked whole\n", tally.kills.load(),
                tally.midSave.load(), tally.whole.load());
    EXPECT_EQ(tally.kills.load(), kills);
    EXPECT_GT(tally.whole.load(), kills / 2);
    for (const auto& f : tally.failures)
        ADD_FAILURE() << f;
    // The next start clears what a killed save left and carries on.
    for (int w = 0; w < workers; ++w) {
        const fs::path save = root / std::to_string(w);
        const std::string cmd = "'" + std::string(TOLLIMERE_BIN_DIR) +
                                "/tollimere' --headless --frames 30 --save-dir '" + save.string() +
                                "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        EXPECT_FALSE(fs::exists(save / "profiles.dat.tmp")) << w;
    }
    fs::remove_all(root);
}

} // namespace
