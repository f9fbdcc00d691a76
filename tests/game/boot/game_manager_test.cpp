/*
 * Tests the states clGameManager goes through from the end of a run, by way of an optional
 * interstitial, a fade and a reset, to the main menu or the next run. The fixture puts a profile
 * manager, a sound manager and a fake ad manager into clGameRefs; a test then sets a state or
 * calls an event and reads the outcome after a counted number of frames. mEventPlayerGameOver only
 * ends the run: what follows is decided in the next frame, so tests step once after playRun before
 * they look.
 */
#include "boot_world.h"

#include <fstream>
#include <iterator>

#include "ads/clAdManager.h"
#include "audio/clSoundManager.h"
#include "boot/clGameManager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "profile/clProfileManager.h"

namespace {

using GM = clGameManager;

// An ad network that always has an interstitial ready and counts what it was asked.
class FakeAds : public clAdManager {
public:
    bool wantInterstitial = false;
    int shown = 0;
    void mAvaliate() override {
        // The base decides first and the test's wish is then written over its answer, so the
        // outcome does not hang on the base's own rules for asking for an ad.
        clAdManager::mAvaliate();
        pRequest.pInterstitial = wantInterstitial;
    }
    bool mNoAds() override { return false; }
    bool mIsInterstitialLoaded() override { return true; }
    // Only counts. Nothing closes by itself, so a test either plays the closing by calling
    // mShowGameResults or lets the wait run out.
    void mShowInterstitial() override { ++shown; }
};

// The other managers are registered before the game manager's first frame, because that frame
// resets the shared state and the reset takes the stage from the profile.
class GameManager : public BootWorld {
protected:
    GameManager() {
        profile = add<clProfileManager>("ProfileManager");
        clGameRefs::pProfileManager = eng::Ref<clProfileManager>(profile);
        eng::GameObject* speaker = eng::scene().createObject("SoundManager");
        speaker->addComponent<eng::AudioSource>(); // the music channel
        sound = speaker->addComponent<clSoundManager>();
        clGameRefs::pSoundManager = eng::Ref<clSoundManager>(sound);
        ads = add<FakeAds>("AdManager");
        clGameRefs::pAdManager = eng::Ref<clAdManager>(static_cast<clAdManager*>(ads));
        gm = add<GM>("GameManager");
        frame(); // first enable: registers itself and resets the shared state
    }
    template <class T> T* add(const char* name) { return eng::scene().createObject(name)->addComponent<T>(); }
    // Reads the save file itself and not pData, to show whether a change reached the disk. A file
    // that cannot be opened gives an empty vector.
    std::vector<std::uint8_t> profileBytes() {
        std::ifstream in(profile->pFilePath, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A run as the engine plays it: in Play until it reports the end.
    void playRun(bool won, int score = 0) {
        // The state is set directly, without the start sequence. A lost run leaves pEndState as it
        // stands, so it counts on the value left by the last reset.
        gm->pPrgCtrl = GM::enPrgCtrl::Play;
        clGameData::pGame.pRunning = true;
        if (won) clGameData::pGame.pEndState = clGameData::enGameEnd::Victory;
        clGameData::pProperties.pScore = score;
        gm->mEventPlayerGameOver();
    }
    // Frames until the reset has brought the main menu back (or a limit).
    int framesUntilMainMenu(int limit = 200) {
        // Counts from 1, so the result is the number of frames run. -1 means the limit passed
        // first, which is why callers check for a value above 0.
        for (int i = 1; i <= limit; ++i) {
            frame();
            if (gm->pPrgCtrl == GM::enPrgCtrl::MainMenu) return i;
        }
        return -1;
    }

    // The scene owns these objects; the pointers hold for as long as the context does.
    clProfileManager* profile;
    clSoundManager* sound;
    FakeAds* ads;
    GM* gm;
};

TEST_F(GameManager, FirstEnableRegistersAndWaits) {
    EXPECT_EQ(clGameRefs::pGameManager.get(), gm);
    EXPECT_TRUE(gm->pEnabled);
    EXPECT_EQ(gm->pPrgCtrl, GM::enPrgCtrl::Null);
    EXPECT_EQ(clGameData::pStage.pDisplay, 1);
}

TEST_F(GameManager, WonAndLostLevelsInTheProfile) {
    struct Case {
        bool won;
        int index, display, number;
        int wantIndex, wantDisplay, wantBest;
        bool saved;
    };
    // A won run moves index and display on by one and stores 250 as the best score. A lost run
    // with the same 250 changes nothing, so its best stays 0 and the file keeps its bytes.
    const Case cases[] = {
        {true, 2, 3, 2, 3, 4, 250, true},
        {false, 2, 3, 2, 2, 3, 0, false},
        {true, 6, 7, 6, 7, 8, 250, true}, // the profile keeps the unwrapped index
    };
    for (const auto& c : cases) {
        // The cases share one world, so each starts from blank profile data; otherwise the 250
        // from the first row would still be the best score in the second.
        profile->pData = {};
        profile->mSetStageNumberIndex(c.index);
        profile->mSetStageNumberDisplay(c.display);
        // Saved before the bytes are read, so the file already matches memory and a later
        // difference can only come from the end of the run.
        ASSERT_TRUE(profile->mSaveData());
        // Carries the stage from the profile into pStage, as it would be at the start of a run.
        clGameData::mReset();
        ASSERT_EQ(clGameData::pStage.pNumber, c.number);
        const auto before = profileBytes();
        playRun(c.won, 250);
        EXPECT_FALSE(clGameData::pGame.pRunning);
        EXPECT_EQ(gm->pPrgCtrl, GM::enPrgCtrl::GameOver);
        EXPECT_EQ(profile->mGetStageNumberIndex(), c.wantIndex) << c.won << c.index;
        EXPECT_EQ(profile->mGetStageNumberDisplay(), c.wantDisplay);
        EXPECT_EQ(profile->mGetScoreBest(), c.wantBest);
        EXPECT_EQ(profileBytes() != before, c.saved);
    }
}

TEST_F(GameManager, AfterTheSeventhCourseTheNextRunPlaysTheFirstAndTheNumberKeepsCounting) {
    // Index 6 is the seventh course counted from zero. The win makes it 7, which wraps round to
    // course 0, while the display number goes from 7 to 8.
    profile->mSetStageNumberIndex(6);
    profile->mSetStageNumberDisplay(7);
    clGameData::mReset();
    playRun(true);
    ASSERT_GT(framesUntilMainMenu(), 0);
    EXPECT_EQ(profile->mGetStageNumberIndex(), 7);
    EXPECT_EQ(clGameData::pStage.pNumber, 0);
    EXPECT_EQ(clGameData::pStage.pDisplay, 8);
}

TEST_F(GameManager, WithoutAnInterstitialTheFadeToBlackStartsAtOnce) {
    playRun(false);
    frame(); // the end-of-run decision
    EXPECT_EQ(gm->pPrgCtrl, GM::enPrgCtrl::Reset);
    EXPECT_EQ(gm->pResetGame, GM::enResetGame::FadeOut);
    EXPECT_EQ(gm->pResetTarget, GM::enResetGame::MainMenu);
    EXPECT_EQ(ads->shown, 0);
    // By the end of this frame the fade-out has asked the fader for its entry, found at depth -10.
    frame();
    ASSERT_TRUE(clScreenFader::pInstance);
    EXPECT_EQ(clScreenFader::pInstance->pFadeList.at(0).pGUI.pDepth, -10);
}

TEST_F(GameManager, InterstitialThatNeverClosesTimesOutAfterEightSeconds) {
    ads->wantInterstitial = true;
    playRun(false);
    frame();
    EXPECT_EQ(gm->pPrgCtrl, GM::enPrgCtrl::Idle);
    EXPECT_EQ(ads->shown, 1);
    int waited = 0;
    // The cap of 1000 frames ends the loop if the wait never does. Eight seconds are 480 frames,
    // so with the decision frame added, waited has to lie between 479 and 481.
    while (gm->pPrgCtrl == GM::enPrgCtrl::Idle && waited < 1000) {
        frame();
        ++waited;
    }
    const float seconds = static_cast<float>(waited + 1) / 60.0f; // the decision frame counts too
    EXPECT_GE(seconds, 8.0f);
    EXPECT_LE(seconds, 8.0f + 2.0f / 60.0f);
    EXPECT_EQ(gm->pPrgCtrl, GM::enPrgCtrl::Reset);
    // A close that arrives afterwards changes nothing.
    gm->mShowGameResults();
    EXPECT_EQ(gm->pResetGame, GM::enResetGame::FadeOut);
    EXPECT_EQ(ads->shown, 1);
}

TEST_F(GameManager, InterstitialCloseEndsTheWait) {
    ads->wantInterstitial = true;
    gm->mShowGameResults(); // outside the wait: nothing
    EXPECT_EQ(gm->pPrgCtrl, GM::enPrgCtrl::Null);
    playRun(false);
    frame();
    // Half a second, far below the eight-second limit, so the change to Reset below can only come
    // from the close.
    frames(30);
    ASSERT_EQ(gm->pPrgCtrl, GM::enPrgCtrl::Idle);
    gm->mShowGameResults();
    EXPECT_EQ(gm->pPrgCtrl, GM::enPrgCtrl::Reset);
    EXPECT_EQ(gm->pResetTarget, GM::enResetGame::MainMenu);
}

TEST_F(GameManager, MenuMusicRestartsAtEveryEndOfRunButNotWhenTheMenuIsRebuilt) {
    // 60000 samples at 1000 a second make 60 seconds of silence, much longer than the test runs,
    // so the playing time cannot drop because the clip came to its end.
    sound->pMusicList = {
        eng::AudioClip::fromSamples("00_Default", 1000, 1, std::vector<std::int16_t>(60000, 0))};
    sound->mSetMusicCapabilities(true, false);
    gm->mCreateMainMenu();
    ASSERT_TRUE(sound->mIsMusicPlaying());
    frames(30);
    const float playing = sound->mGetMusicPlayingTime();
    gm->mCreateMainMenu(); // already playing: it goes on
    frame();
    EXPECT_GT(sound->mGetMusicPlayingTime(), playing);
    playRun(false);
    frame();
    EXPECT_LT(sound->mGetMusicPlayingTime(), 0.05f); // started over
    // The music started over n + 1 frames before the menu is back: one frame after playRun and the
    // n counted here. A second restart by the menu build would leave the playing time near zero.
    const int n = framesUntilMainMenu();
    ASSERT_GT(n, 0);
    // The reset's menu build finds it playing and leaves it.
    EXPECT_NEAR(sound->mGetMusicPlayingTime(), (n + 1) / 60.0f, 0.02f);
}

TEST_F(GameManager, ResetFadesOutResetsAndReturnsToTheMainMenuWhichFadesIn) {
    playRun(false);
    // Capturing starts after the fixture's first frame, so the reset made by the first enable is
    // not in the count below.
    eng::ScopedLogCapture log;
    std::vector<std::string> states;
    for (int i = 0;
         i < 200 && !(gm->pPrgCtrl == GM::enPrgCtrl::MainMenu && gm->pMainMenu == GM::enMenuCtrl::Idle);
         ++i) {
        frame();
        std::string s = std::string(GM::mName(gm->pPrgCtrl)) + "/" + GM::mName(gm->pResetGame);
        // Repeats are folded into one entry, so the list shows the order of the states and not how
        // long each lasted.
        if (states.empty() || states.back() != s) states.push_back(s);
    }
    EXPECT_EQ(states, (std::vector<std::string>{"Reset/FadeOut", "Reset/ResetData", "Reset/DestroyObjs",
                                                "Reset/MainMenu", "MainMenu/Null"}));
    EXPECT_EQ(log->count("clGameData.Reset"), 1u);
    // The menu's fade-in removed the overlay and the fader went with it.
    frame();
    EXPECT_FALSE(clScreenFader::pInstance);
}

TEST_F(GameManager, PlayButtonStartsTheRunOverTwoFrames) {
    // Set by hand, so the test needs no menu built and faded in beforehand.
    gm->pPrgCtrl = GM::enPrgCtrl::MainMenu;
    gm->pMainMenu = GM::enMenuCtrl::Idle;
    gm->mEventMainMenuBtPlay();
    EXPECT_EQ(gm->pMainMenu, GM::enMenuCtrl::FadeOut);
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        frame();
        // Recorded after each frame without folding, so the timing is fixed too: two frames in
        // Start, and Play on the third.
        seen.push_back(std::string(GM::mName(gm->pPrgCtrl)) + "/" + GM::mName(gm->pStartSeq));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Start/FadeIn", "Start/PlayerControl", "Play/Null"}));
    EXPECT_EQ(clGameData::pGame.pMode, clGameData::enGameMode::Normal);
}

TEST_F(GameManager, PlayAgainResetsStraightIntoTheNextRunBehindBlack) {
    gm->mEventGameOverBtPlayAgain();
    std::vector<std::string> seen;
    for (int i = 0; i < 60 && gm->pPrgCtrl != GM::enPrgCtrl::Play; ++i) {
        frame();
        std::string s = GM::mName(gm->pPrgCtrl);
        if (seen.empty() || seen.back() != s) seen.push_back(s);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Reset", "Start", "Play"}));
    ASSERT_TRUE(clScreenFader::pInstance);
    // Play begins with the screen still fully black, so lifting the overlay is left to what comes
    // after this point.
    EXPECT_EQ(clScreenFader::pInstance->pFadeList.at(0).pGUI.pAlpha.pCurrent, 1.0f);
}

} // namespace
