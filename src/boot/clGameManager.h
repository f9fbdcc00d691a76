#pragma once
// The main loop between runs: fades the main menu in, starts a run on Play, records a won
// level, gives the ad manager its interstitial, resets the scene behind a black screen and
// returns to the main menu. It owns the per-run engine.
#include <cstdint>

#include "engine/core/messages.h"
#include "engine/core/object.h"

class clGameManager : public eng::Component {
public:
    ENG_MESSAGE_TABLE(clGameManager)
    static constexpr float cGAMEOVER_TIMEOUT_INTERSTITIAL = 8.0f;
    static constexpr float cGAMEOVER_TIMEOUT_POPMSG = 2.0f;
    static constexpr std::int32_t cFADE_DEPTH = -10;
    static constexpr float cFADE_TIME_MENU_IN = 1.0f;
    static constexpr float cFADE_TIME_RESET_OUT = 0.5f;
    static constexpr const char* cPREFAB_ENGINE_PATH = "Game/Engine";

    enum class enPrgCtrl : std::int32_t {
        Null = 0,
        Idle = 1,
        Start = 2,
        MainMenu = 3,
        Play = 4,
        Reset = 5,
        Victory = 6,
        GameOver = 7
    };
    enum class enStartSeq : std::int32_t { Null = 0, FadeIn = 1, Enter = 2, PlayerControl = 3 };
    enum class enResetGame : std::int32_t {
        Null = 0,
        FadeOut = 1,
        ResetData = 2,
        DestroyObjs = 3,
        MainMenu = 4,
        Shop = 5,
        PlayLevel = 6
    };
    enum class enMenuCtrl : std::int32_t { Null = 0, FadeIn = 1, Idle = 2, FadeOut = 3 };

    bool pEnabled = false;
    enPrgCtrl pPrgCtrl = enPrgCtrl::Null;
    enStartSeq pStartSeq = enStartSeq::Null;
    enResetGame pResetGame = enResetGame::Null;
    enResetGame pResetTarget = enResetGame::Null;
    enMenuCtrl pMainMenu = enMenuCtrl::Null;
    std::int32_t pPopUpInterID = 0;
    float pDelayCounter = 0;
    float pDeltaTime = 0;
    bool pPaused = false;
    bool pTutorial = false;

    void start() override;
    void update() override;

    // From the first main menu on, the menus and the run tell the flow what happens by
    // notification (cNTF_GAME_PLAY, cNTF_GAME_PLAY_AGAIN, cNTF_GAME_MAIN_MENU, cNTF_GAME_RUN_OVER,
    // cNTF_GAME_SHOW_RESULTS).
    void mObserveFlow();
    void mCreateMainMenu();
    void mCreateEngine();
    void mEventMainMenuBtPlay();
    void mEventPlayerGameOver();
    void mShowGameResults();
    void mEventGameOverBtMainMenu();
    void mEventGameOverBtPlayAgain();

    // Kept for the shop and tutorial flows, which nothing opens yet.
    void mStart();
    void mInitiate();
    void mVictory();
    void mCreateShop();
    void mEventBtShop();
    void mEventBtTutorial();
    void mEventTutorialEnd();
    void mEventPlayerTokens();
    void mGameCenterPostScore();
    void mHoldersEnabled(bool aEnable) { (void)aEnable; }
    void mIdle() {}

    static const char* mName(enPrgCtrl aValue);
    static const char* mName(enStartSeq aValue);
    static const char* mName(enResetGame aValue);
    static const char* mName(enMenuCtrl aValue);

private:
    void mMainMenu();
    void mPlayGame();
    void mStartSequence();
    void mGameOver();
    void mWaitInterstitial();
    void mRequestGameOverMenu();
    void mGameReset();
    void mHoldersDestroy();
    void mClearStates();
    void mStartReset(enResetGame aTarget);

    // The menu manager, through the registry.
    void mRequestMenuIndex(int aIndex);
    void mRequestClearMenu();
    int mActiveSubMenuIndex() const;
    void mPlayMenuMusic();
};
