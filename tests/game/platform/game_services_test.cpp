// The local game services' SQLite database (a busy, read-only, damaged or large one) and the
// wrappers' rules; what both local stores do alike is in local_stores_test.cpp.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>

#include "engine/app/frame_loop.h"
#include "engine/app/platform.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/device/local_game_services.h"
#include "platform/clGameCenter.h"
#include "platform/clGameCenterWrapper.h"
#include "platform/clGameServices.h"
#include "platform/clGameServicesScreen.h"

namespace {

namespace fs = std::filesystem;

class GameServicesTest : public ::testing::Test {
protected:
    GameServicesTest() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        eng::Platform::setSaveFolder(dir.string());
        clGameCenterWrapper::isGooglePlaySignedIn = false;
        clGameCenterWrapper::pInstance().googlePlayActionRequestType =
            clGameCenterWrapper::GOOGLE_ACTION_NONE;
    }
    ~GameServicesTest() override {
        clGameCenterWrapper::isGooglePlaySignedIn = false;
        fs::remove_all(dir);
    }
    std::vector<eng::GameServices::Score> scores(eng::GameServices& s, const std::string& board) {
        std::vector<eng::GameServices::Score> out;
        s.loadScores(board, [&](auto v) { out = std::move(v); });
        return out;
    }
    std::string db() const { return (dir / clGameServices::cDATABASE_FILE).string(); }

    fs::path dir = fs::temp_directory_path() / ("tollimere-services-" + std::to_string(::getpid()));
};

// Another program holding the database: the services wait a bounded time, say so and stay off
// for this launch; the scores are neither lost nor set aside. A write that fails is said too.
TEST_F(GameServicesTest, ABusyDatabaseIsNotDamagedAndAFailedWriteIsSaid) {
    {
        eng::LocalGameServices s(db(), "ana");
        s.authenticate(nullptr);
        s.reportScore("board", 340, nullptr);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; INSERT INTO scores VALUES ('b', 'c', 1)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    {
        eng::ScopedLogCapture log;
        eng::LocalGameServices s(db(), "ana");
        bool signedIn = true;
        s.authenticate([&](bool ok) { signedIn = ok; });
        EXPECT_FALSE(signedIn);
        EXPECT_TRUE(scores(s, "board").empty());
        EXPECT_FALSE(fs::exists(db() + ".damaged"));
        EXPECT_TRUE(
            log->contains("WARNING: game services database " + db() +
                          " is busy (another program holds it): the game services are off this launch"));
        EXPECT_FALSE(log->contains("damaged"));
    }
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    // Open first, then held: the score's write fails and says why.
    eng::LocalGameServices s(db(), "ana");
    s.authenticate(nullptr);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        eng::ScopedLogCapture log;
        bool kept = true;
        s.reportScore("board", 900, [&](bool ok) { kept = ok; });
        EXPECT_FALSE(kept);
        EXPECT_TRUE(log->contains("ERROR: game services database " + db() + ": database is locked"))
            << log->lines().size();
    }
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    const auto got = scores(s, "board");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].value, 340);
    // A database the user may not write: read, with a line saying so (root may write anything).
    if (::geteuid() != 0) {
        fs::permissions(db(), fs::perms::owner_read);
        eng::ScopedLogCapture log;
        eng::LocalGameServices readOnly(db(), "ana");
        readOnly.authenticate(nullptr);
        EXPECT_EQ(scores(readOnly, "board").size(), 1u);
        EXPECT_TRUE(log->contains("is read-only: nothing new is kept this launch"));
        readOnly.reportScore("board", 999, nullptr);
        EXPECT_TRUE(log->contains("readonly"));
        EXPECT_FALSE(fs::exists(db() + ".damaged"));
    }
}

// Damage the open's check cannot see (an index out of step with its table, found by the fuzzer):
// the read that comes upon it says so, and the next call sets the file aside and starts afresh.
TEST_F(GameServicesTest, DamageFoundByAReadSetsTheDatabaseAside) {
    fs::copy_file(
        fs::path(TOLLIMERE_SOURCE_DIR) / "tests/engine/device/corpus/gameservices/index_out_of_step", db());
    eng::ScopedLogCapture log;
    eng::LocalGameServices s(db(), "fuzz");
    s.authenticate(nullptr);
    s.reportScore("board", 1 << 30, nullptr);
    EXPECT_TRUE(scores(s, "board").empty());
    EXPECT_TRUE(log->contains("ERROR: game services database " + db() +
                              ": the scores not read: database disk image is malformed"));
    s.reportScore("board", 7, nullptr);
    EXPECT_TRUE(log->contains("set aside as " + db() + ".damaged"));
    const auto got = scores(s, "board");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].value, 7);
}

// A large database opens on a read of its schema and is checked whole on a thread of its own:
// damage deep inside it is found there and the file is set aside at the next call.
TEST_F(GameServicesTest, ALargeDatabaseIsCheckedWholeBesideTheGame) {
    {
        eng::LocalGameServices s(db(), "ana");
        s.authenticate(nullptr);
        sqlite3* fill = nullptr;
        ASSERT_EQ(sqlite3_open(db().c_str(), &fill), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(fill,
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
                         " INSERT INTO scores SELECT 'board', printf('p%05d', i) || zeroblob(600), i FROM n",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(fill);
    }
    ASSERT_GT(fs::file_size(db()), 1u << 20);
    {
        // A page in the middle of the table, overwritten.
        std::fstream f(db(), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(fs::file_size(db()) / 2 / 4096 * 4096));
        f << std::string(4096, '\xee');
    }
    eng::ScopedLogCapture log;
    eng::LocalGameServices s(db(), "ana");
    bool signedIn = false;
    s.authenticate([&](bool ok) { signedIn = ok; });
    EXPECT_TRUE(signedIn) << "the schema reads";
    for (int i = 0; i < 1000 && !fs::exists(db() + ".damaged"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        scores(s, "other board");
    }
    EXPECT_TRUE(log->contains("set aside as " + db() + ".damaged"));
    s.reportScore("board", 5, nullptr);
    EXPECT_EQ(scores(s, "board").size(), 1u) << "a fresh database took its place";
}

TEST_F(GameServicesTest, TheWrapperPostsOnlyOnAndroidAfterASignIn) {
    eng::Context ctx;
    ctx.settings().set("services.android_leaderboard_id", "CgkIboard");
    auto& w = clGameCenterWrapper::pInstance();
    struct Case {
        const char* device;
        bool signIn;
        std::size_t kept;
    };
    for (const Case& c : {Case{"desktop", true, 0}, Case{"android", false, 0}, Case{"android", true, 1}}) {
        ctx.settings().set("platform.device", c.device);
        if (c.signIn) w.GooglePlaySignIn();
        EXPECT_EQ(w.mIsUserAuthenticated(), c.device == std::string("android") && c.signIn) << c.device;
        w.mReportScore(512, "ignored");
        EXPECT_EQ(w.googlePlayActionRequestType, clGameCenterWrapper::GOOGLE_ACTION_NONE);
        EXPECT_EQ(scores(clGameServices::mGet(), "CgkIboard").size(), c.kept) << c.device;
    }
}

TEST_F(GameServicesTest, AchievementProgressAddsUpAndTheScreensShowIt) {
    eng::Context ctx;
    eng::ScopedLogCapture log;
    clGameCenter& gc = clGameCenter::pInstance();
    gc.mInitialize();
    ASSERT_TRUE(gc.mIsUserAuthenticated());
    gc.pAchievements.reset();
    // Not loaded yet: exactly the given percentage.
    EXPECT_TRUE(gc.mAddAchievementProgress("first_win", 30));
    ASSERT_TRUE(gc.pAchievements.has_value());
    EXPECT_DOUBLE_EQ(gc.pAchievements->at(0).pPercentCompleted, 30);
    EXPECT_TRUE(gc.mAddAchievementProgress("first_win", 45));
    EXPECT_DOUBLE_EQ(gc.pAchievements->at(0).pPercentCompleted, 75);
    EXPECT_TRUE(gc.mAddAchievementProgress("first_win", 45));
    EXPECT_TRUE(gc.pAchievements->at(0).pCompleted);
    EXPECT_DOUBLE_EQ(gc.pAchievements->at(0).pPercentCompleted, 100);
    EXPECT_TRUE(log->contains("Successfully reported progress"));
    EXPECT_TRUE(log->contains("Got 1 achievements"));
    gc.mReportScore(900, "board");
    EXPECT_TRUE(log->contains("Reporting score 900 on leaderboard board"));
    EXPECT_TRUE(log->contains("Reported score successfully"));

    ctx.settings().set("services.android_leaderboard_id", "board");
    gc.mShowLeaderboardUI();
    gc.mShowAchievementUI();
    eng::runFrame(ctx, 1.0f / 60);
    auto screens = ctx.scene().findComponents<clGameServicesScreen>();
    ASSERT_EQ(screens.size(), 2u);
    for (auto* s : screens) {
        if (s->pKind == clGameServicesScreen::enKind::Leaderboard) {
            EXPECT_EQ(s->pTitle, "LEADERBOARD");
            ASSERT_EQ(s->pRows.size(), 1u);
            EXPECT_EQ(s->pRows[0].second, "900");
        } else {
            EXPECT_EQ(s->pTitle, "ACHIEVEMENTS");
            EXPECT_EQ(s->pRows, (std::vector<std::pair<std::string, std::string>>{{"first_win", "done"}}));
        }
    }
}

} // namespace
