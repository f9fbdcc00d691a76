/*
 * Checks the global game state in clGameData: what a reset clears or keeps, how the stage numbers
 * are bounded, which country codes count as European and how the locale is read at start. The
 * state is static and outlives a single test, so the tests first write the values they depend on.
 * Stage numbers pass from the profile into clGameData on reset, while country and language come
 * from the platform settings.
 */
#include "tests/game/boot/boot_world.h"

#include "engine/core/log.h"
#include "profile/clProfileManager.h"

namespace {

using GameData = BootWorld;

TEST_F(GameData, ResetWrapsTheStageIndexButNotTheDisplayedNumber) {
    auto* profile = eng::scene().createObject("ProfileManager")->addComponent<clProfileManager>();
    clGameRefs::pProfileManager = eng::Ref<clProfileManager>(profile);
    struct Case {
        // index and display go into the profile; number and shown are what the stage holds after
        // the reset. Indices 0 to 6 stay as they are and the others here become 0. It is no
        // remainder: 9 gives 0, where 9 % 7 would give 2.
        int index, display, number, shown;
    };
    for (const Case& c :
         {Case{7, 8, 0, 8}, Case{6, 7, 6, 7}, Case{0, 1, 0, 1}, Case{9, 10, 0, 10}, Case{-1, 4, 0, 4},
          Case{INT32_MIN, 2, 0, 2}, Case{INT32_MAX, INT32_MAX, 0, INT32_MAX}}) {
        profile->mSetStageNumberIndex(c.index);
        profile->mSetStageNumberDisplay(c.display);
        clGameData::mReset();
        EXPECT_EQ(clGameData::pStage.pNumber, c.number) << c.index;
        EXPECT_EQ(clGameData::pStage.pDisplay, c.shown) << c.index;
    }
}

// Adding one to INT32_MAX would overflow a signed integer, which is undefined in C++, so the
// largest number is its own successor. Negative numbers still count up: -3 gives -2.
TEST_F(GameData, TheNextLevelNumberStopsAtTheLargestItCanHold) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {1, 2}, {0, 1}, {-3, -2}, {INT32_MAX - 1, INT32_MAX}, {INT32_MAX, INT32_MAX}};
    for (auto [shown, next] : cases) {
        clGameData::pStage.pDisplay = shown;
        EXPECT_EQ(clGameData::mNextDisplay(), next) << shown;
    }
}

TEST_F(GameData, ResetClearsTheRunButNotTheLocale) {
    // Each field gets a value unlike its reset value, so that a field the reset skipped would show
    // up below.
    clGameData::pProperties = {40, 3};
    clGameData::pGame = {clGameData::enGameMode::Normal, true, 12.0f, clGameData::enGameEnd::Victory};
    clGameData::pStage.pProgress = 0.7f;
    clGameData::pStage.pCompleted = true;
    clGameData::pPlayer.pPosition = {1, 2, 3};
    clGameData::pPlayer.pRotation = {1, 0, 0, 0};
    clGameData::pLocalization.pCountry = "FR";
    eng::ScopedLogCapture log;
    clGameData::mReset();
    EXPECT_EQ(log->lines(), std::vector<std::string>{"clGameData.Reset"});
    EXPECT_EQ(clGameData::pProperties.pScore, 0);
    EXPECT_EQ(clGameData::pGame.pEndState, clGameData::enGameEnd::Null);
    EXPECT_FALSE(clGameData::pGame.pRunning);
    EXPECT_EQ(clGameData::pGame.pSpeed, 0.0f);
    EXPECT_EQ(clGameData::pStage.pProgress, 0.0f);
    EXPECT_FALSE(clGameData::pStage.pCompleted);
    EXPECT_EQ(clGameData::pPlayer.pPosition, eng::Vec3(0, 0, 0));
    // All four components become zero, which is not the identity rotation set above.
    EXPECT_EQ(clGameData::pPlayer.pRotation, eng::Quat(0, 0, 0, 0));
    EXPECT_EQ(clGameData::pLocalization.pCountry, "FR");
}

TEST_F(GameData, EuropeListIsExactAndCaseSensitive) {
    EXPECT_EQ(clGameData::cCOUNTRY_CODES_EU.size(), 66u);
    EXPECT_STREQ(clGameData::cCOUNTRY_CODES_EU[35], "GI");
    // GI stands in the list twice, so its 66 entries hold at most 65 different codes.
    EXPECT_STREQ(clGameData::cCOUNTRY_CODES_EU[65], "GI");
    const std::pair<const char*, bool> cases[] = {{"GI", true},  {"AT", true},  {"GB", true}, {"VA", true},
                                                  {"US", false}, {"gb", false}, {"", false},  {"GBR", false}};
    for (auto [code, europe] : cases)
        EXPECT_EQ(clGameData::mIsEurope(code), europe) << code;
}

TEST_F(GameData, InitiateOffAndOnAPhone) {
    struct Case {
        const char* device;
        const char* locale;
        const char* line;
    };
    // The desktop case has a full locale and still ends with no country or language. On android
    // both pt_PT and en-US are split, so an underscore and a hyphen each work as the separator.
    const Case cases[] = {
        {"desktop", "pt_PT", "Country:  Europe: False Language: "},
        {"android", "pt_PT", "Country: PT Europe: True Language: pt"},
        {"android", "en-US", "Country: US Europe: False Language: en"},
        {"android", "", "Country:  Europe: False Language: "},
    };
    for (const auto& c : cases) {
        clGameData::pLocalization = {};
        // Set to something other than 0 to show that mInitiate puts the language index back,
        // whatever the device.
        clGameData::pLocalization.pLanguageIdx = 3;
        ctx.settings().set("platform.device", c.device);
        ctx.settings().set("platform.locale", c.locale);
        eng::ScopedLogCapture log;
        clGameData::mInitiate();
        EXPECT_EQ(log->lines(), std::vector<std::string>{c.line}) << c.device << " " << c.locale;
        EXPECT_EQ(clGameData::pLocalization.pLanguageIdx, 0);
    }
}

} // namespace
