#include "ui/screens/clPauseControl.h"

#include "engine/core/context.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "platform/clGameServicesScreen.h"
#include "shared/clGameData.h"
#include "ui/framework/clMenuManager.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/framework/clPopupManager.h"
#include "ui/framework/clSubMenu.h"
#include "ui/screens/clScreensTypes.h"

namespace {

// Null while there is no menu manager, so callers must check.
clPopupManager* mPopups() {
    clMenuManager* menus = clMenuManager::GetInstance();
    return menus ? menus->pPopupManager.get() : nullptr;
}

// The sound manager is addressed by name, as the phone's own pause and resume messages are.
void mTellSounds(const char* aMessage) {
    if (eng::GameObject* sounds = eng::find("SoundManager")) sounds->sendMessage(aMessage);
}

} // namespace

void clPauseControl::start() {
    clNotificationCenter::AddObserver(this, cNTF_GAME_RESUME);
}

bool clPauseControl::mInRun() {
    const clMenuManager* menus = clMenuManager::GetInstance();
    return clGameData::pGame.pRunning || (menus && menus->pCurrentState == clMenuManager::OFFLINE);
}

void clPauseControl::update() {
    eng::Input& input = eng::ctx().service<eng::Input>();
    const bool back = input.keyDown("escape") || input.keyDown("back"); // the keyboard's and the phone's
    const bool start = input.padButtonDown("start"), padBack = input.padButtonDown("b");
    const bool left = input.wentToBackground() && input.backgroundPauses();
    if (pPaused) {
        if (back || start || padBack)
            mResume();
        else if (++pFrames == cSETTLE_FRAMES)
            input.setWaitForEvents(true);
        return;
    }
    if (pSoundsHeld && !input.inBackground()) {
        mTellSounds("UMSG_RESUME_SOUND");
        pSoundsHeld = false;
    }
    if (!back && !start && !padBack && !left) return;
    clMenuManager* menus = clMenuManager::GetInstance();
    clPopupManager* popups = mPopups();
    if (!menus || !popups) return; // still booting
    if (left && !mInRun()) {
        // A menu has no clock to stop: only its sounds wait until the player is back.
        mTellSounds("UMSG_PAUSE_SOUND");
        pSoundsHeld = true;
        return;
    }
    if (back || padBack) {
        if (popups->mCloseTop() || clGameServicesScreen::mCloseTop()) return;
    } else if (clPopupManager::mIsModalStanding()) {
        return; // a box stands already: Start or leaving the window must not lay a second over it
    }
    if (mInRun()) {
        if (!padBack) mPause();
        return;
    }
    // One step at a time: a screen still coming or going takes no second step.
    if ((back || padBack) && menus->IsMenuIdle() &&
        menus->requestedMenuIndexBuffer == clMenuManager::SUB_IDX_NONE)
        if (clSubMenu* screen = menus->pSubMenu.get()) screen->mBack();
}

void clPauseControl::mPause() {
    clPopupManager* popups = mPopups();
    if (!popups) return; // still booting: nothing to pause yet
    pPopupID = popups->RequestPopupOK(clPopupManager::POPUP_ID_OK_A, "Paused", "Take a break!", "Resume",
                                      cNTF_GAME_RESUME, true);
    pTimeScale = eng::time().timeScale;
    eng::time().timeScale = 0;
    mTellSounds("UMSG_PAUSE_SOUND");
    pPaused = true;
    pFrames = 0;
}

void clPauseControl::mResume() {
    // A repeated resume does nothing, so an old pTimeScale cannot overwrite the running one.
    if (!pPaused) return;
    // The button's own press removes the box; Escape or Start dismiss it here.
    if (clPopupManager* popups = mPopups(); popups && popups->GetPopupInstanceByID(pPopupID))
        popups->RequestDismissPopUp(pPopupID);
    pPopupID = -1;
    eng::time().timeScale = pTimeScale;
    mTellSounds("UMSG_RESUME_SOUND");
    eng::ctx().service<eng::Input>().setWaitForEvents(false);
    pPaused = false;
}

void clPauseControl::NTF_GAME_RESUME(const clNotification&) {
    pPopupID = -1; // its own button is closing the box
    mResume();
}

void clScreensTypes::mPauseControl() {
    eng::MessageTable::of<clPauseControl>().add(cNTF_GAME_RESUME, &clPauseControl::NTF_GAME_RESUME);
    eng::Trace::add("pause", [](eng::JsonWriter& w) {
        clPauseControl* p = eng::scene().findComponent<clPauseControl>();
        if (!p) return false;
        w.beginObject().field("paused", p->pPaused).field("timeScale", eng::time().timeScale).endObject();
        return true;
    });
}
