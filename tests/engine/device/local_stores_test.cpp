// Both local stores of the game services held to the same behaviour: the desktop's SQLite
// database and the file of their own that builds without SQLite (the browser's) keep.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/device/file_game_services.h"
#include "engine/device/local_game_services.h"

namespace {

namespace fs = std::filesystem;
using Score = eng::GameServices::Score;
using Achievement = eng::GameServices::Achievement;

// Each typed test below runs once per store type, with a fresh fixture. A test plays several
// launches by opening more stores on the same path, one after another or side by side.
template <class Store> class LocalStores : public ::testing::Test {
protected:
    // The folder's name holds only the process ID, so tests run in one process share it; it is
    // emptied before and after each, or one test would read the scores of another.
    LocalStores() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~LocalStores() override { fs::remove_all(dir); }

    // A launch of the services, signed in unless told not to.
    std::unique_ptr<Store> open(const std::string& player, bool signIn = true) {
        auto s = std::make_unique<Store>(path(), player);
        if (signIn) s->authenticate(nullptr);
        return s;
    }
    // out is filled through a reference to this stack frame, so the helper works only because the
    // services call back before loadScores returns. With a later callback it would return an empty
    // list and the callback would write to a dead variable.
    static std::vector<Score> scores(eng::GameServices& s, const std::string& board) {
        std::vector<Score> out;
        s.loadScores(board, [&](auto v) { out = std::move(v); });
        return out;
    }
    static std::vector<Achievement> achievements(eng::GameServices& s) {
        std::vector<Achievement> out;
        s.loadAchievements([&](auto v) { out = std::move(v); });
        return out;
    }
    // ok starts false, so a call that never answers fails the check on answered and also reads as
    // a refusal to the test that asked.
    static bool answer(const std::function<void(eng::GameServices::Done)>& call) {
        bool ok = false, answered = false;
        call([&](bool v) { ok = v, answered = true; });
        EXPECT_TRUE(answered) << "the local services answer at once";
        return ok;
    }
    std::string path() const { return (dir / "gameservices.db").string(); }

    fs::path dir = fs::temp_directory_path() / ("tollimere-stores-" + std::to_string(::getpid()));
};

using Stores = ::testing::Types<eng::LocalGameServices, eng::FileGameServices>;
// GoogleTest puts the name returned here into the suite's name, so a failure reads
// LocalStores/SQLite or LocalStores/OwnFile instead of a bare index.
class StoreNames {
public:
    template <class T> static std::string GetName(int) {
        return std::is_same_v<T, eng::LocalGameServices> ? "SQLite" : "OwnFile";
    }
};
TYPED_TEST_SUITE(LocalStores, Stores, StoreNames);

TYPED_TEST(LocalStores, ScoresKeepEachPlayersBestAcrossLaunches) {
    {
        auto s = this->open("ana", false);
        EXPECT_TRUE(this->answer([&](auto d) { s->authenticate(d); }));
        EXPECT_TRUE(s->authenticated());
        EXPECT_EQ(s->playerName(), "ana");
        // The best, 340, comes in the middle: a store that kept the first or the last report would
        // show 120 or 200.
        for (int v : {120, 340, 200})
            EXPECT_TRUE(this->answer([&](auto d) { s->reportScore("board", v, d); }));
    }
    auto again = this->open("rui");
    again->reportScore("board", 90, nullptr);
    const auto got = this->scores(*again, "board");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].player, "ana");
    EXPECT_EQ(got[0].value, 340);
    EXPECT_EQ(got[1].player, "rui");
    EXPECT_TRUE(this->scores(*again, "other board").empty());
    // A player's name is a value, never part of the statement.
    auto odd = this->open("x'); DROP TABLE scores; --");
    odd->reportScore("board", 5, nullptr);
    EXPECT_EQ(this->scores(*odd, "board").size(), 3u);
    // Another launch open at the same time sees what this one kept.
    again->reportScore("board", 95, nullptr);
    EXPECT_EQ(this->scores(*odd, "board").size(), 3u);
    // rui's 95 takes the place of the earlier 90, so the count stays at three and the order is ana
    // 340, rui 95, then 5.
    EXPECT_EQ(this->scores(*odd, "board")[1].value, 95);
}

TYPED_TEST(LocalStores, TheBoardIsBestFirstThenByNameAndTheFirstHundred) {
    auto s = this->open("");
    EXPECT_FALSE(s->authenticated()) << "nobody signs in without a name";
    // The two ends of the 64-bit range catch a store that narrows a score or sorts by its
    // negative, since the lowest value has no positive counterpart.
    constexpr std::int64_t kLow = std::numeric_limits<std::int64_t>::min(),
                           kHigh = std::numeric_limits<std::int64_t>::max();
    const std::pair<const char*, std::int64_t> kept[] = {
        {"bo", 7}, {"al", 7}, {"zé", kHigh}, {"cy", -3}, {"dee", kLow}};
    for (const auto& [player, value] : kept)
        this->open(player)->reportScore("board", value, nullptr);
    // s never signed in, yet it reads the board: scores, unlike achievements, are shown without a
    // player.
    auto got = this->scores(*s, "board");
    ASSERT_EQ(got.size(), 5u);
    const std::vector<std::pair<std::string, std::int64_t>> order = {
        {"zé", kHigh}, {"al", 7}, {"bo", 7}, {"cy", -3}, {"dee", kLow}};
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(got[i].player, order[i].first) << i;
        EXPECT_EQ(got[i].value, order[i].second) << i;
    }
    // A lower score never replaces the best.
    auto bo = this->open("bo");
    EXPECT_TRUE(this->answer([&](auto d) { bo->reportScore("board", 1, d); }));
    EXPECT_EQ(this->scores(*bo, "board")[2].value, 7);
    // 110 players score 0 to 109; the hundred best run from 109 down to 10, so the ten lowest fall
    // off.
    for (int i = 0; i < 110; ++i)
        this->open("p" + std::to_string(1000 + i))->reportScore("crowd", i, nullptr);
    got = this->scores(*s, "crowd");
    ASSERT_EQ(got.size(), 100u);
    EXPECT_EQ(got.front().value, 109);
    EXPECT_EQ(got.back().value, 10);
}

TYPED_TEST(LocalStores, NothingIsKeptOrShownBeforeTheSignIn) {
    auto s = this->open("ana", false);
    EXPECT_FALSE(this->answer([&](auto d) { s->reportScore("board", 10, d); }));
    EXPECT_FALSE(this->answer([&](auto d) { s->reportAchievement("first", 50, d); }));
    EXPECT_FALSE(this->answer([&](auto d) { s->resetAchievements(d); }));
    this->open("ana")->reportAchievement("first", 50, nullptr);
    EXPECT_TRUE(this->achievements(*s).empty()) << "the achievements are the signed-in player's";
    s->authenticate(nullptr);
    // The refused score of 10 was dropped, not held back until the sign-in; the one achievement
    // comes from the other launch.
    EXPECT_TRUE(this->scores(*s, "board").empty());
    EXPECT_EQ(this->achievements(*s).size(), 1u);
}

TYPED_TEST(LocalStores, AchievementProgressIsCappedCompletesAndResets) {
    auto s = this->open("ana");
    struct Step {
        const char* id;
        double report, kept;
        bool completed;
    };
    // The steps build on one another in a single store: b_first goes from 30 down to 12.5, so the
    // latest report wins here, where a score keeps its best. 250 is cut to 100 and counts as
    // completed; -4 is raised to 0.
    for (const Step& st :
         {Step{"b_first", 30, 30, false}, Step{"b_first", 12.5, 12.5, false}, Step{"a_over", 250, 100, true},
          Step{"c_under", -4, 0, false}, Step{"d_whole", 100, 100, true}}) {
        EXPECT_TRUE(this->answer([&](auto d) { s->reportAchievement(st.id, st.report, d); })) << st.id;
        bool found = false;
        for (const Achievement& a : this->achievements(*s))
            if (a.id == st.id) {
                found = true;
                EXPECT_DOUBLE_EQ(a.percentCompleted, st.kept) << st.id;
                EXPECT_EQ(a.completed, st.completed) << st.id;
            }
        EXPECT_TRUE(found) << st.id;
    }
    // Not a number: refused, and what was kept stays.
    {
        eng::ScopedLogCapture log;
        // NaN compares false with every bound, so cutting to the range 0 to 100 by comparison
        // could let it through; it has to be refused on its own.
        EXPECT_FALSE(this->answer(
            [&](auto d) { s->reportAchievement("b_first", std::numeric_limits<double>::quiet_NaN(), d); }));
        EXPECT_TRUE(
            log->contains("ERROR: game services database " + this->path() + ": the achievement not kept: "));
    }
    auto again = this->open("ana");
    const auto got = this->achievements(*again);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].id, "a_over") << "ordered by name";
    EXPECT_DOUBLE_EQ(got[1].percentCompleted, 12.5);
    EXPECT_TRUE(this->answer([&](auto d) { again->resetAchievements(d); }));
    EXPECT_TRUE(this->achievements(*this->open("ana")).empty());
    again->reportScore("board", 3, nullptr);
    EXPECT_TRUE(this->answer([&](auto d) { again->resetAchievements(d); }));
    EXPECT_EQ(this->scores(*again, "board").size(), 1u) << "a reset leaves the scores";
}

TYPED_TEST(LocalStores, ADamagedFileIsSetAsideAndTheServicesGoOn) {
    const std::string path = this->path();
    // Plain words, the opening text of a real SQLite header followed by rubbish, and four letters
    // followed by zeros: both stores must refuse all three, whichever format they read themselves.
    for (const std::string& junk : {std::string("this is not a database at all, only words"),
                                    std::string("SQLite format 3") + std::string(200, '\x7f'),
                                    std::string("TGSV") + std::string(200, '\0')}) {
        { std::ofstream(path, std::ios::binary) << junk; }
        // The file set aside in the previous round has to go, or the exists check below would pass
        // without this round's junk being moved.
        fs::remove(path + ".damaged");
        eng::ScopedLogCapture log;
        auto s = this->open("ana", false);
        EXPECT_TRUE(this->answer([&](auto d) { s->authenticate(d); }));
        s->reportScore("board", 77, nullptr);
        EXPECT_EQ(this->scores(*s, "board").size(), 1u);
        EXPECT_TRUE(fs::exists(path + ".damaged"));
        EXPECT_TRUE(log->contains("ERROR: game services database " + path + " is damaged; set aside as " +
                                  path + ".damaged"));
        std::ifstream aside(path + ".damaged", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), junk) << "kept for a look later";
        fs::remove(path);
    }
}

} // namespace
