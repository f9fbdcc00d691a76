/*
 * Drives the flow between runs as a state machine polled once a frame. update() dispatches on
 * pPrgCtrl, and a branch may step its own sub-state: pMainMenu for the menu, pStartSeq for the
 * start of a run, pResetGame for the reset. Notifications from the menus and the run move these
 * states, and later updates carry out the change. A finished run goes from GameOver, through Idle
 * if an interstitial is shown, to Reset, which rebuilds the engine and ends in the main menu or in
 * a new run. Managers are reached through clGameRefs and tested for null before use.
 */
#include "boot/clGameManager.h"

#include "ads/clAdManager.h"
#include "audio/clSoundManager.h"
#include "boot/clBootTypes.h"
#include "boot/clScreenFader.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "level/clAssetManager.h"
#include "platform/clGameCenterWrapper.h"
#include "profile/clProfileManager.h"
#include "race/clEngine.h"
#include "race/clMainCamera.h"
#include "race/clSky.h"
#include "shared/clGameData.h"
#include "shared/clGameDefs.h"
#include "shared/clGameRefs.h"
#include "shared/clPlayfield.h"
#include "ui/framework/clMenuManager.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/framework/clPopupManager.h"

namespace {

// Null in two cases: before the first mCreateMainMenu, when there is no holder yet, and when the
// holder exists but its behaviour is gone. Callers must test the result.
clMenuManager* mMenuManager() {
    return clGameRefs::pMenuManager ? clGameRefs::pMenuManager->pScript.get() : nullptr;
}

} // namespace

// The four overloads give the trace at the end of the file readable state names. A value without a
// case of its own, Null included, reads as "Null", so a new enumerator needs a case here to show
// up.
const char* clGameManager::mName(enPrgCtrl aValue) {
    switch (aValue) {
    case enPrgCtrl::Idle:
        return "Idle";
    case enPrgCtrl::Start:
        return "Start";
    case enPrgCtrl::MainMenu:
        return "MainMenu";
    case enPrgCtrl::Play:
        return "Play";
    case enPrgCtrl::Reset:
        return "Reset";
    case enPrgCtrl::Victory:
        return "Victory";
    case enPrgCtrl::GameOver:
        return "GameOver";
    default:
        return "Null";
    }
}

const char* clGameManager::mName(enStartSeq aValue) {
    switch (aValue) {
    case enStartSeq::FadeIn:
        return "FadeIn";
    case enStartSeq::Enter:
        return "Enter";
    case enStartSeq::PlayerControl:
        return "PlayerControl";
    default:
        return "Null";
    }
}

const char* clGameManager::mName(enResetGame aValue) {
    switch (aValue) {
    case enResetGame::FadeOut:
        return "FadeOut";
    case enResetGame::ResetData:
        return "ResetData";
    case enResetGame::DestroyObjs:
        return "DestroyObjs";
    case enResetGame::MainMenu:
        return "MainMenu";
    case enResetGame::Shop:
        return "Shop";
    case enResetGame::PlayLevel:
        return "PlayLevel";
    default:
        return "Null";
    }
}

const char* clGameManager::mName(enMenuCtrl aValue) {
    switch (aValue) {
    case enMenuCtrl::FadeIn:
        return "FadeIn";
    case enMenuCtrl::Idle:
        return "Idle";
    case enMenuCtrl::FadeOut:
        return "FadeOut";
    default:
        return "Null";
    }
}

// Leaves pPrgCtrl at Null, so update() does nothing until someone sets a state from outside;
// clLoader::mHandOver does that at the end of the boot. It must have run before that hand-over,
// because it would overwrite the state with Null again.
void clGameManager::start() {
    clGameRefs::pGameManager = eng::Ref<clGameManager>(this);
    clGameData::mReset();
    pEnabled = true;
    pPrgCtrl = enPrgCtrl::Null;
}

void clGameManager::update() {
    if (!pEnabled) return;
    // Taken once a frame for mWaitInterstitial, which adds it to pDelayCounter.
    pDeltaTime = eng::time().deltaTime;
    switch (pPrgCtrl) {
    // During Play the run belongs to clEngine; this class waits for the notification that ends it.
    case enPrgCtrl::Null:
    case enPrgCtrl::Play:
        break;
    case enPrgCtrl::Idle:
        mWaitInterstitial();
        break;
    case enPrgCtrl::Start:
        mStartSequence();
        break;
    case enPrgCtrl::MainMenu:
        mMainMenu();
        break;
    case enPrgCtrl::Reset:
        mGameReset();
        break;
    // Both outcomes share one path; the difference between a won and a lost run was already dealt
    // with in mEventPlayerGameOver.
    case enPrgCtrl::Victory:
    case enPrgCtrl::GameOver:
        mGameOver();
        break;
    }
}

// --- the menus and the music ---------------------------------------------------------------

void clGameManager::mRequestMenuIndex(int aIndex) {
    if (clMenuManager* menus = mMenuManager()) menus->RequestMenuIndex(aIndex);
}

void clGameManager::mRequestClearMenu() {
    if (clMenuManager* menus = mMenuManager()) menus->RequestClearMenu();
}

// Without a menu manager the answer is the "no submenu" index, so callers can compare it without a
// null test of their own.
int clGameManager::mActiveSubMenuIndex() const {
    clMenuManager* menus = mMenuManager();
    return menus ? menus->activeSubMenuIndex : clMenuManager::SUB_IDX_NONE;
}

void clGameManager::mPlayMenuMusic() {
    if (clSoundManager* sound = clGameRefs::pSoundManager.get())
        sound->mPlayMusic(clGameDefs::cMUSIC_DEFAULT, true, 0, 1.0f);
}

// These five names are the ones clBootTypes::mGameManager binds to methods in the message table;
// keep the two lists in step.
void clGameManager::mObserveFlow() {
    for (const char* name : {cNTF_GAME_PLAY, cNTF_GAME_PLAY_AGAIN, cNTF_GAME_MAIN_MENU, cNTF_GAME_RUN_OVER,
                             cNTF_GAME_SHOW_RESULTS})
        clNotificationCenter::AddObserver(this, name);
}

// The first call finds the scene's MenuManager, wraps it in a holder and initialises it. Later
// calls, after a reset, find the holder in place and only ask for the main menu's index.
void clGameManager::mCreateMainMenu() {
    mObserveFlow();
    if (clGameRefs::pMenuManager) {
        mRequestMenuIndex(clMenuManager::SUB_IDX_MAIN_MENU);
    } else if (eng::GameObject* obj = eng::find("MenuManager")) {
        auto holder = std::make_shared<clGenericHolder<clMenuManager>>();
        // Registered before Initialize() runs, so that code reached from there already finds the
        // menu manager through clGameRefs.
        clGameRefs::pMenuManager = holder;
        holder->mAssign(*obj);
        if (clMenuManager* menus = holder->pScript.get()) menus->Initialize();
    } else {
        eng::logLine("ERROR: clGameManager::mCreateMainMenu -> no scene object named MenuManager");
    }
    clSoundManager* sound = clGameRefs::pSoundManager.get();
    // Music that is already playing is left alone, so returning to the menu does not restart the
    // track.
    if (sound && !sound->mIsMusicPlaying()) mPlayMenuMusic();
}

// Builds the per-run engine and registers its holder. A holder does not own its object, so an
// earlier engine has to go through mHoldersDestroy first; replacing the holder alone would leave
// the old object in the scene.
void clGameManager::mCreateEngine() {
    eng::GameObject* obj = eng::instantiate(cPREFAB_ENGINE_PATH);
    if (!obj) {
        // The course is not built yet: the menus run without a run behind them.
        eng::logLine(std::string("WARNING: clGameManager::mCreateEngine -> template not found: ") +
                     cPREFAB_ENGINE_PATH);
        // pEngine stays unset here, which is why mStartSequence and mHoldersDestroy test it.
        return;
    }
    obj->setName(clGameDefs::cPREFAB_ENGINE_NAME);
    auto holder = std::make_shared<clGenericHolder<clEngine>>();
    clGameRefs::pEngine = holder;
    holder->mAssign(*obj);
}

// --- main menu and the start of a run ------------------------------------------------------

void clGameManager::mMainMenu() {
    switch (pMainMenu) {
    case enMenuCtrl::FadeIn:
        // mFade is polled: it returns true while the fade runs and false once it is done. The fade
        // goes from opaque to clear and removes its overlay at the end.
        if (!clScreenFader::mFade(cFADE_DEPTH, eng::Color::black(), 1.0f, 0.0f, cFADE_TIME_MENU_IN, true))
            pMainMenu = enMenuCtrl::Idle;
        break;
    // No fade is drawn in this state; it starts the run on the next update after Play was pressed.
    // pMainMenu is cleared first so that the step runs once.
    case enMenuCtrl::FadeOut:
        pMainMenu = enMenuCtrl::Null;
        mPlayGame();
        break;
    case enMenuCtrl::Idle:
    case enMenuCtrl::Null:
        break;
    }
}

// Expects the engine to exist already: it only sets the states, and mStartSequence starts the
// engine on a later update.
void clGameManager::mPlayGame() {
    clGameData::pGame.pMode = clGameData::enGameMode::Normal;
    pPrgCtrl = enPrgCtrl::Start;
    pStartSeq = enStartSeq::FadeIn;
}

// Takes two updates: the first moves from FadeIn to PlayerControl, the second tells the engine to
// initiate and enters Play. Without an engine Play is entered all the same.
void clGameManager::mStartSequence() {
    switch (pStartSeq) {
    case enStartSeq::FadeIn:
        pStartSeq = enStartSeq::PlayerControl;
        break;
    case enStartSeq::PlayerControl:
        if (clGameRefs::pEngine)
            if (clEngine* engine = clGameRefs::pEngine->pScript.get())
                engine->pPrgCtrl = clEngine::enPrgCtrl::Initiate;
        pPrgCtrl = enPrgCtrl::Play;
        pStartSeq = enStartSeq::Null;
        break;
    case enStartSeq::Enter:
    case enStartSeq::Null:
        break;
    }
}

// Works only while pPrgCtrl is MainMenu, since mMainMenu is what reads pMainMenu. Pressed during
// the menu's fade-in, it replaces that state, and the fader still finishes the fade because it
// advances in its own update.
void clGameManager::mEventMainMenuBtPlay() {
    mRequestClearMenu();
    pTutorial = false;
    pMainMenu = enMenuCtrl::FadeOut;
}

// --- the end of a run ----------------------------------------------------------------------

void clGameManager::mEventPlayerGameOver() {
    if (clAdManager* ads = clGameRefs::pAdManager.get()) ads->mAvaliate();
    clGameData::pGame.pRunning = false;
    if (clGameData::pGame.pEndState == clGameData::enGameEnd::Victory) {
        // Incremented before it is stored, so the profile holds the next stage to play: winning
        // stage 4 saves index 5.
        clGameData::pStage.pNumber += 1;
        if (clProfileManager* profile = clGameRefs::pProfileManager.get()) {
            profile->mSetStageNumberIndex(clGameData::pStage.pNumber);
            profile->mSetStageNumberDisplay(clGameData::mNextDisplay());
            profile->mSetScore(clGameData::pProperties.pScore);
            profile->mSaveData();
        }
    }
    // Zero means no popup to dismiss, and the counter must start at zero so that an interstitial
    // gets its full timeout.
    pPopUpInterID = 0;
    pDelayCounter = 0;
    pPrgCtrl = enPrgCtrl::GameOver;
}

// Shows an interstitial only if one was requested, ads are not switched off and one is loaded;
// then Idle waits for it to close. Otherwise the reset starts at once.
void clGameManager::mGameOver() {
    clAdManager* ads = clGameRefs::pAdManager.get();
    if (ads && ads->pRequest.pInterstitial && !ads->mNoAds() && ads->mIsInterstitialLoaded()) {
        if (!ads->mNoAds()) ads->mShowInterstitial();
        pPrgCtrl = enPrgCtrl::Idle;
        return;
    }
    mRequestGameOverMenu();
}

// An interstitial that never closes must not hold the game: after the timeout the run ends
// as if it had closed.
void clGameManager::mWaitInterstitial() {
    pDelayCounter += pDeltaTime;
    // The limit is 8 seconds of accumulated delta time: at 0.25 s a frame, the 32nd waiting update
    // ends the wait.
    if (pDelayCounter >= cGAMEOVER_TIMEOUT_INTERSTITIAL) mRequestGameOverMenu();
}

// The way out of the interstitial wait before the timeout. The Idle test makes it harmless at
// other times: if the timeout came first, pPrgCtrl is already Reset and a late notification does
// not start the reset again.
void clGameManager::mShowGameResults() {
    if (pPrgCtrl == enPrgCtrl::Idle && !clGameData::pGame.pRunning &&
        mActiveSubMenuIndex() != clMenuManager::SUB_IDX_GAME_OVER)
        mRequestGameOverMenu();
}

// Opens no game-over menu itself: it dismisses a pending popup, starts the menu music and begins
// the reset towards the main menu.
void clGameManager::mRequestGameOverMenu() {
    if (pPopUpInterID > 0) {
        clMenuManager* menus = mMenuManager();
        if (menus && menus->pPopupManager) menus->pPopupManager->RequestDismissPopUp(pPopUpInterID);
        pPopUpInterID = 0;
    }
    mPlayMenuMusic();
    mStartReset(enResetGame::MainMenu);
}

// Only sets the states; mGameReset does the work over the next updates. The target is kept apart
// from pResetGame because that field steps through the common stages first.
void clGameManager::mStartReset(enResetGame aTarget) {
    pPrgCtrl = enPrgCtrl::Reset;
    pResetGame = enResetGame::FadeOut;
    pResetTarget = aTarget;
}

void clGameManager::mEventGameOverBtMainMenu() {
    mStartReset(enResetGame::MainMenu);
}
void clGameManager::mEventGameOverBtPlayAgain() {
    mStartReset(enResetGame::PlayLevel);
}

// --- the reset -----------------------------------------------------------------------------

void clGameManager::mClearStates() {
    pDelayCounter = 0;
    pStartSeq = enStartSeq::Null;
    pResetGame = enResetGame::Null;
    pMainMenu = enMenuCtrl::Null;
    pPrgCtrl = enPrgCtrl::Null;
}

// Destroys the object before dropping the holder, which is the only way this class has to reach
// it. An engine that was never built is no error.
void clGameManager::mHoldersDestroy() {
    if (!clGameRefs::pEngine) return;
    if (eng::GameObject* engine = clGameRefs::pEngine->pObject.get()) eng::destroy(engine);
    clGameRefs::pEngine.reset();
}

// Runs at most one stage per update: fade out, reset the data, destroy the engine, then the target
// stage. The old engine is therefore destroyed an update before the new one is built.
void clGameManager::mGameReset() {
    switch (pResetGame) {
    case enResetGame::FadeOut:
        // The overlay is kept when the fade is done, so the screen stays black while the later
        // stages tear down and rebuild the scene.
        if (!clScreenFader::mFade(cFADE_DEPTH, eng::Color::black(), 0.0f, 1.0f, cFADE_TIME_RESET_OUT, false))
            pResetGame = enResetGame::ResetData;
        break;
    case enResetGame::ResetData:
        clGameData::mReset();
        if (clSoundManager* sound = clGameRefs::pSoundManager.get()) sound->mReset(false, true);
        if (clGameRefs::pMainCamera)
            if (clMainCamera* camera = clGameRefs::pMainCamera->pScript.get()) camera->mResetToMenu();
        if (clAssetManager* assets = clGameRefs::pAssetManager.get()) assets->mReset();
        if (clPlayfield* playfield = clGameRefs::pPlayfield.get()) playfield->mReset();
        if (clSky* sky = clGameRefs::pSky.get()) sky->mReset();
        pResetGame = enResetGame::DestroyObjs;
        break;
    case enResetGame::DestroyObjs:
        mHoldersDestroy();
        // The common stages end here; the target's own case runs on the next update.
        pResetGame = pResetTarget;
        break;
    case enResetGame::MainMenu:
        mClearStates();
        mCreateEngine();
        mCreateMainMenu();
        // Fades at the same depth as the reset did, so the fader reuses the black overlay and
        // clears it from full opacity.
        pMainMenu = enMenuCtrl::FadeIn;
        pPrgCtrl = enPrgCtrl::MainMenu;
        break;
    case enResetGame::PlayLevel:
        mClearStates();
        mCreateEngine();
        // Skips the menu: mPlayGame sets Start, and the new engine is initiated two updates later.
        mPlayGame();
        break;
    case enResetGame::Shop:
    case enResetGame::Null:
        break;
    }
}

// --- operations kept for flows that nothing opens yet --------------------------------------

void clGameManager::mStart() {
    mCreateMainMenu();
    mCreateEngine();
    pMainMenu = enMenuCtrl::FadeIn;
    pPrgCtrl = enPrgCtrl::MainMenu;
}

void clGameManager::mInitiate() {
    mClearStates();
}

void clGameManager::mVictory() {
    mRequestMenuIndex(clMenuManager::SUB_IDX_GAME_OVER);
    pPrgCtrl = enPrgCtrl::Null;
}

void clGameManager::mCreateShop() {
    mRequestMenuIndex(clMenuManager::SUB_IDX_SHOP);
}
void clGameManager::mEventBtShop() {
    mStartReset(enResetGame::Shop);
}
void clGameManager::mEventBtTutorial() {
    mRequestMenuIndex(clMenuManager::SUB_IDX_TUTORIAL);
}

// With pTutorial set, the end of the tutorial leads into a run, by the same FadeOut state as the
// Play button; otherwise it returns to the main menu.
void clGameManager::mEventTutorialEnd() {
    if (!pTutorial) {
        mRequestMenuIndex(clMenuManager::SUB_IDX_MAIN_MENU);
        return;
    }
    pTutorial = false;
    mRequestClearMenu();
    pMainMenu = enMenuCtrl::FadeOut;
}

void clGameManager::mEventPlayerTokens() {
    clGameData::pProperties.pTokens += 1;
}

// No step of the game calls it; posting needs a sign-in the game never asks for.
void clGameManager::mGameCenterPostScore() {
    if (clProfileManager* p = clGameRefs::pProfileManager.get())
        clGameCenterWrapper::pInstance().mReportScore(p->mGetScoreBest(), "");
}

// Registers the trace entry and the message table. The trace function captures nothing and looks
// the manager up each time it runs, so it can be registered before one exists; until then it
// returns false and writes nothing.
void clBootTypes::mGameManager() {
    eng::Trace::add("gm", [](eng::JsonWriter& w) {
        clGameManager* gm = clGameRefs::pGameManager.get();
        if (!gm) return false;
        w.beginObject()
            .field("pMainMenu", clGameManager::mName(gm->pMainMenu))
            .field("pPrgCtrl", clGameManager::mName(gm->pPrgCtrl))
            .field("pResetGame", clGameManager::mName(gm->pResetGame))
            .field("pResetTarget", clGameManager::mName(gm->pResetTarget))
            .field("pStartSeq", clGameManager::mName(gm->pStartSeq))
            .endObject();
        return true;
    });
    eng::MessageTable::of<clGameManager>()
        .add(cNTF_GAME_PLAY, &clGameManager::mEventMainMenuBtPlay)
        .add(cNTF_GAME_PLAY_AGAIN, &clGameManager::mEventGameOverBtPlayAgain)
        .add(cNTF_GAME_MAIN_MENU, &clGameManager::mEventGameOverBtMainMenu)
        .add(cNTF_GAME_RUN_OVER, &clGameManager::mEventPlayerGameOver)
        .add(cNTF_GAME_SHOW_RESULTS, &clGameManager::mShowGameResults);
}
