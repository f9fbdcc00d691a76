/*
 * Checks how a clProfileManager keeps a player's profile in memory and in a 101-byte file. Each
 * test gets an empty save folder; adding a manager to the scene loads profiles.dat from it, or
 * writes the defaults if nothing is there, so a second create() in the same test plays the next
 * launch. Tests change fields through the manager or patch raw bytes at fixed offsets, then
 * compare the file, the log and a newly made manager. The save folder must be set before the first
 * manager is made. The last tests cover the rules for scores, tokens, products and the rate
 * prompt.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/app/platform.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "profile/clProfileFile.h"
#include "profile/clProfileManager.h"
#include "shared/clGameRefs.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector, so a caller that indexes the result needs
// the file to be there.
std::vector<std::uint8_t> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Replaces the whole file; the stream closes on return, so the bytes are in place before the next
// create() reads them.
void writeFile(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
// Reads four little-endian bytes at any offset, aligned or not: F9 FF FF FF gives -7. The top byte
// is made unsigned before the shift, so a set high bit does not overflow an int. The caller must
// keep at + 3 inside the vector.
std::int32_t int32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                                     (static_cast<std::uint32_t>(b[at + 3]) << 24));
}

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time out of each
        // other's folder.
        folder =
            fs::temp_directory_path() / ("tollimere-profile-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        eng::Platform::setSaveFolder(folder.string());
        file = folder / "profiles.dat";
    }
    void TearDown() override { fs::remove_all(folder); }
    // Managers made earlier in a test stay in the scene, which owns them. The load is done by the
    // time this returns, so callers look at the fields at once.
    clProfileManager& create() {
        return *eng::scene().createObject("ProfileManager")->addComponent<clProfileManager>();
    }

    eng::Context ctx{3};
    fs::path folder, file;
};

TEST_F(ProfileTest, FreshInstallWritesTheDefaults) {
    clProfileManager& p = create();
    // Tells whether a file was found at load, not whether one exists now: the defaults have just
    // been written.
    EXPECT_FALSE(p.pDataExists);
    EXPECT_EQ(p.pFilePath, (folder / "profiles.dat").string());
    auto b = readFile(file);
    ASSERT_EQ(b.size(), 101u);
    EXPECT_EQ(int32At(b, 0), 1);  // version
    EXPECT_EQ(b[4], 1);           // tutorial
    EXPECT_EQ(int32At(b, 5), 0);  // language
    EXPECT_EQ(b[9], 1);           // vibration
    EXPECT_EQ(int32At(b, 10), 0); // stage index
    EXPECT_EQ(int32At(b, 14), 1); // stage number
    // Five more 32-bit fields fill bytes 18 to 37, right up to the first product flag at 38.
    for (std::size_t at : {18u, 22u, 26u, 30u, 34u})
        EXPECT_EQ(int32At(b, at), 0) << at;
    EXPECT_EQ(b[38], 1); // product 0 owned
    // The 56 product flags take one byte each, product i at 38 + i, so product 55 is byte 93 and
    // the next field starts at 94.
    for (std::size_t i = 39; i < 94; ++i)
        EXPECT_EQ(b[i], 0) << i;
    EXPECT_EQ(b[94], 0); // no ads
    EXPECT_EQ(b[95], 1); // rate enabled
    EXPECT_EQ(b[96], 0); // reviewed
    EXPECT_EQ(int32At(b, 97), 0);
    EXPECT_FALSE(fs::exists(folder / "profiles.dat.tmp"));
}

TEST_F(ProfileTest, SavedFieldsComeBackInTheNextLaunch) {
    {
        clProfileManager& p = create();
        p.mSetStageNumberIndex(4);
        p.mSetStageNumberDisplay(12);
        p.mSetScore(300);
        // The plain setter takes a negative count as it is, which also proves that the sign
        // survives the file; only the decrement stops at zero.
        p.mSetShopTokens(-7);
        // The last product flag, so an array stored one short would show here.
        p.pData.pShop.pProduct[55] = true;
        p.mSetNoAds();
        ASSERT_TRUE(p.mSaveData());
    }
    clProfileManager& again = create();
    EXPECT_TRUE(again.pDataExists);
    EXPECT_EQ(again.mGetStageNumberIndex(), 4);
    EXPECT_EQ(again.mGetStageNumberDisplay(), 12);
    EXPECT_EQ(again.mGetScoreBest(), 300);
    EXPECT_EQ(again.mGetShopTokens(), -7);
    EXPECT_TRUE(again.mGetShopPurchaseState(55));
    EXPECT_TRUE(again.mGetNoAds());
    // Not in the file: they start fresh every launch.
    EXPECT_FALSE(again.pData.pProperties.pScore.pNewBest);
    EXPECT_TRUE(again.pData.pRate.pActive);
}

// A field is taken whole or not at all. Cut to 16 bytes, the file keeps bytes 14 and 15 of the
// stage number, 9 and 0; using them would give 9, but the default 1 is expected.
TEST_F(ProfileTest, TruncatedFileKeepsTheFieldsReadAndDefaultsForTheRest) {
    clProfileManagerDefs::clData d;
    d.pProperties.pStageIdx = 5; // offset 10, inside the kept part
    d.pProperties.pStageNum = 9; // offset 14, cut off
    {
        clProfileManager& p = create();
        p.pData = d;
        p.mSaveData();
    }
    auto b = readFile(file);
    b.resize(16); // stage number half there
    writeFile(file, b);
    eng::ScopedLogCapture log;
    clProfileManager& p = create();
    EXPECT_EQ(p.mGetStageNumberIndex(), 5);
    EXPECT_EQ(p.mGetStageNumberDisplay(), 1);
    EXPECT_TRUE(p.mGetShopPurchaseState(0));
    EXPECT_TRUE(log->contains("clProfiles::mLoadData -> Exception: "));
    // The failed load has not repaired the file on disk, so reading it again fails again.
    EXPECT_FALSE(p.mLoadData());
}

TEST_F(ProfileTest, AnyNonZeroByteReadsAsTrue) {
    create();
    struct Case {
        std::size_t offset;
        bool (*read)(const clProfileManager&);
    };
    // Offsets are those of the record: 40 is product 2, as the flags start at 38.
    const Case cases[] = {
        {4, [](const clProfileManager& p) { return p.mGetTutorial(); }},
        {9, [](const clProfileManager& p) { return p.mGetVibration(); }},
        {40, [](const clProfileManager& p) { return p.mGetShopPurchaseState(2); }},
        {94, [](const clProfileManager& p) { return p.mGetNoAds(); }},
        {96, [](const clProfileManager& p) { return p.mGetRateReview(); }},
    };
    for (const auto& c : cases) {
        for (std::uint8_t value : {std::uint8_t{0}, std::uint8_t{2}, std::uint8_t{0xFF}}) {
            // Each round patches the file that the round before saved, so just one byte differs
            // from a well-formed record.
            auto b = readFile(file);
            b[c.offset] = value;
            writeFile(file, b);
            clProfileManager& p = create();
            EXPECT_EQ(c.read(p), value != 0) << "offset " << c.offset << " byte " << int(value);
            EXPECT_TRUE(p.mSaveData()); // written back as 1 or 0
            EXPECT_EQ(readFile(file)[c.offset], value != 0 ? 1 : 0);
        }
    }
}

TEST_F(ProfileTest, AnyVersionLoadsLikeVersionOne) {
    create();
    for (std::int32_t version : {0, 7}) {
        auto b = readFile(file);
        // Setting the low byte is enough, because the file just written holds version 1 and its
        // upper three bytes are zero.
        b[0] = static_cast<std::uint8_t>(version);
        b[14] = 3; // stage number
        writeFile(file, b);
        eng::ScopedLogCapture log;
        clProfileManager& p = create();
        // The version is kept as read, neither refused nor raised to 1, and no log line is written
        // about it.
        EXPECT_EQ(p.pData.pVersion, version);
        EXPECT_EQ(p.mGetStageNumberDisplay(), 3);
        EXPECT_TRUE(log->lines().empty());
    }
}

TEST_F(ProfileTest, FailedSaveLogsAnswersFalseAndLeavesTheOldFile) {
    clProfileManager& p = create();
    p.mSetStageNumberIndex(3);
    ASSERT_TRUE(p.mSaveData());
    const auto before = readFile(file);
    // The temporary file's place is taken by a folder: the write fails, even for root.
    fs::create_directory(folder / "profiles.dat.tmp");
    p.mSetStageNumberIndex(6);
    eng::ScopedLogCapture log;
    EXPECT_FALSE(p.mSaveData());
    ASSERT_EQ(log->lines().size(), 1u);
    // rfind with position 0 matches at the start only, so this tests the prefix; the size check
    // below then asks for a reason after it.
    EXPECT_EQ(log->lines()[0].rfind("clProfiles::mSaveData -> Exception: ", 0), 0u) << log->lines()[0];
    EXPECT_GT(log->lines()[0].size(), std::string("clProfiles::mSaveData -> Exception: ").size());
    // The save writes to the temporary name first, so a failure there cannot have touched the
    // profile, which still holds index 3 while memory holds 6.
    EXPECT_EQ(readFile(file), before);
    EXPECT_EQ(p.mGetStageNumberIndex(), 6); // memory stays authoritative
}

TEST_F(ProfileTest, SaveIntoAMissingFolderFailsCleanly) {
    clProfileManager& p = create();
    // Moves the target after the load; the save is expected to fail rather than create the missing
    // folder.
    p.pFilePath = (folder / "gone" / "profiles.dat").string();
    eng::ScopedLogCapture log;
    EXPECT_FALSE(p.mSaveData());
    EXPECT_TRUE(log->contains("clProfiles::mSaveData -> Exception: "));
}

// The kind and size of the file have to be checked before reading: opening a pipe with no writer
// would block the launch, and /dev/zero never ends.
TEST_F(ProfileTest, OnlyARegularFileOfAProfilesSizeIsRead) {
    struct Case {
        const char* what;
        void (*make)(const fs::path& file);
        const char* says;
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "it is a folder"},
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "it is a pipe"},
        {"a link to an endless device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         "it is a device"},
        {"a megabyte", [](const fs::path& f) { writeFile(f, std::vector<std::uint8_t>(1 << 20, 1)); },
         "more than"},
        {"a dangling link", [](const fs::path& f) { fs::create_symlink("/no/such/profile", f); },
         "cannot open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes a link itself and not what it points to, so /dev/zero is left alone.
        fs::remove_all(file);
        c.make(file);
        eng::ScopedLogCapture log;
        clProfileManager& p = create();
        // True even for the dangling link, so an entry that cannot be read is not mistaken for a
        // fresh install.
        EXPECT_TRUE(p.pDataExists);
        EXPECT_EQ(p.mGetStageNumberDisplay(), 1) << "the defaults stay";
        ASSERT_EQ(log->lines().size(), 1u);
        EXPECT_EQ(log->lines()[0].rfind("clProfiles::mLoadData -> Exception: ", 0), 0u) << log->lines()[0];
        EXPECT_NE(log->lines()[0].find(c.says), std::string::npos) << log->lines()[0];
    }
    // A little longer than the record (a future version) still loads its first 101 bytes.
    fs::remove_all(file);
    clProfileManagerDefs::clData d;
    d.pProperties.pStageNum = 12;
    auto bytes = clProfileFile::mEncode(d);
    bytes.resize(102, 0);
    writeFile(file, bytes);
    EXPECT_EQ(create().mGetStageNumberDisplay(), 12);
}

TEST_F(ProfileTest, AStaleTemporaryFromAKilledSaveIsRemovedAtStart) {
    create().mSetStageNumberDisplay(1);
    writeFile(folder / "profiles.dat.tmp", {1, 2, 3});
    clProfileManager& p = create();
    EXPECT_FALSE(fs::exists(folder / "profiles.dat.tmp"));
    EXPECT_EQ(readFile(file).size(), 101u);
    EXPECT_TRUE(p.pDataExists);
}

TEST_F(ProfileTest, ScoreRecordsANewBestOnlyWhenStrictlyAbove) {
    clProfileManager& p = create();
    struct Step {
        std::int32_t score, previous, current, best;
        bool newBest;
    };
    // The previous value changes only with a new best and then takes the best just beaten. The
    // second 50 ties, so it stays 0; 51 beats 50, so it becomes 50; 10 changes nothing but the
    // current score.
    const Step steps[] = {
        {50, 0, 50, 50, true}, {50, 0, 50, 50, false}, {51, 50, 51, 51, true}, {10, 50, 10, 51, false}};
    for (const auto& s : steps) {
        p.mSetScore(s.score);
        std::int32_t prev, cur, best;
        bool nb;
        p.mGetScore(prev, cur, best, nb);
        EXPECT_EQ(prev, s.previous) << s.score;
        EXPECT_EQ(cur, s.current);
        EXPECT_EQ(best, s.best);
        EXPECT_EQ(nb, s.newBest);
    }
}

// Taking 10 from 3 stops at 0 and leaves no debt: adding 5 and taking 2 then gives 3, not -4.
TEST_F(ProfileTest, TokensNeverGoBelowZeroOnDecrement) {
    clProfileManager& p = create();
    p.mSetShopTokens(3);
    p.mDecShopTokens(10);
    EXPECT_EQ(p.mGetShopTokens(), 0);
    p.mAddShopTokens(5);
    p.mDecShopTokens(2);
    EXPECT_EQ(p.mGetShopTokens(), 3);
}

TEST_F(ProfileTest, RandomProductSkipsOwnedAndTheSocialProduct) {
    clProfileManager& p = create();
    p.pData.pShop.pProduct.fill(true);
    p.pData.pShop.pProduct[1] = false; // the social product never counts
    eng::ScopedLogCapture log;
    EXPECT_FALSE(p.mGetProductsAvailableForPurchase());
    // 0 is the answer for nothing left; product 0 is owned from the first launch, so it is no real
    // candidate.
    EXPECT_EQ(p.mGetRandomProductForPurchase(), 0);
    EXPECT_TRUE(log->contains("ERROR: There are no more products available for unlock!"));

    p.pData.pShop.pProduct[17] = false;
    p.pData.pShop.pProduct[42] = false;
    EXPECT_TRUE(p.mGetProductsAvailableForPurchase());
    // The pick is random, so the test repeats it and checks membership only; it does not ask for
    // both ids to turn up.
    for (int i = 0; i < 50; ++i) {
        std::int32_t id = p.mGetRandomProductForPurchase();
        EXPECT_TRUE(id == 17 || id == 42) << id;
    }
}

TEST_F(ProfileTest, ShopDataSharesTheStoresProductArray) {
    clProfileManager& p = create();
    // The shop data is a copy here, yet its product array still refers to the manager's own, so a
    // write through it is a purchase in the profile.
    auto shop = p.mGetShopData();
    shop.pProduct[9] = true;
    EXPECT_TRUE(p.mGetShopPurchaseState(9));
}

TEST_F(ProfileTest, RatePromptAtTheTenthAndTwentiethCountedRun) {
    clProfileManager& p = create();
    for (int run = 1; run <= 9; ++run)
        EXPECT_FALSE(p.mGetRate());
    EXPECT_TRUE(p.mGetRate());  // 10th
    EXPECT_FALSE(p.mGetRate()); // paused for the rest of the launch
    // The paused call was not counted, so the next launch goes on from 10 and its tenth run is the
    // 20th.
    EXPECT_EQ(p.pData.pRate.pCount, 10);

    p.pData.pRate.pActive = true; // the next launch
    for (int run = 11; run <= 19; ++run)
        EXPECT_FALSE(p.mGetRate());
    EXPECT_TRUE(p.mGetRate()); // 20th
    p.pData.pRate.pActive = true;
    EXPECT_FALSE(p.mGetRate()); // 21st switches it off for good
    EXPECT_FALSE(p.pData.pRate.pEnabled);
    // The test never calls mSaveData, so the prompt has stored its own switching off.
    EXPECT_EQ(readFile(file)[95], 0);
}

TEST_F(ProfileTest, RateActionsStopThePromptAndSave) {
    struct Case {
        int action;
        bool enabled, review;
    };
    for (const Case& c : {Case{1, false, true}, Case{2, false, false}, Case{0, true, false}}) {
        clProfileManager& p = create();
        // The manager has just loaded the flags saved by the round before; without this reset,
        // action 0 would start with the prompt already off.
        p.pData.pRate = {};
        p.mSetRate(c.action);
        EXPECT_EQ(p.pData.pRate.pEnabled, c.enabled) << c.action;
        EXPECT_EQ(p.mGetRateReview(), c.review);
        // mSetRate saves by itself, for action 0 too: the round before left 0 in byte 95, and 1 is
        // expected now.
        auto b = readFile(file);
        EXPECT_EQ(b[95], c.enabled ? 1 : 0);
        EXPECT_EQ(b[96], c.review ? 1 : 0);
        if (!c.enabled) {
            EXPECT_FALSE(p.mGetRate());
        }
    }
}

} // namespace
