/*
 * Runs the main menu: it shows the current stage, starts a run, switches the sound and opens the
 * options, the leaderboard, the store page and the like page. start fills in the texts and the
 * icon; after that the work is done by handlers that notifications reach by name. Play is the one
 * with a gate: it checks the stage's course first and posts the game notification only if no
 * problem is found. The internet check and the store package id are static helpers that need no
 * live screen.
 */
#include "ui/screens/clSubMain.h"

#include <cctype>

#include "engine/app/platform.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "level/clLevelManager.h"
#include "loc/clLocStrings.h"
#include "platform/clAndroidTools.h"
#include "platform/clGameCenterWrapper.h"
#include "platform/clIOSTools.h"
#include "profile/clProfileManager.h"
#include "shared/clGameData.h"
#include "shared/clGameDefs.h"
#include "shared/clGameRefs.h"
#include "ui/framework/clMenuManager.h"
#include "ui/framework/clMenuPositionComponent.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/framework/clPopupManager.h"
#include "ui/framework/clSoundCalls.h"
#include "ui/screens/clScreenTexts.h"
#include "ui/screens/clScreensTypes.h"
#include "util/clSceneTools.h"

namespace {
// Added in this order, removed in the same order.
constexpr const char* kNames[] = {cNTF_BTN_PLAY,     cNTF_BTN_LIKE,         cNTF_BTN_TUTORIAL,
                                  cNTF_BTN_RATE_APP, cNTF_BTN_SHOP,         cNTF_BTN_GAME_CENTER,
                                  cNTF_BTN_SOUND,    cNTF_SUB_MAIN_STATS,   cNTF_PUSH_NOTIFICATION_POPUP,
                                  cNTF_BTN_SETTINGS, cNTF_DBG_HEYZAP_SUITE, cNTF_DBG_PUSH_NOTIFICATION};

} // namespace

void clSubMain::start() {
    if (eng::TextMesh* t = txtLevel.get()) t->setText("Level " + std::to_string(clGameData::pStage.pDisplay));
    // Only logged, not fatal: both spring methods test each pivot for null and move the ones that
    // exist.
    if (!pMainPivot) eng::logLine("ERROR: Main Pivot is null");
    allowShowNewsfeed = true;
    UpdateSoundVisualState();
    // The impact is felt only if a profile exists and has vibration switched on.
    if (clProfileManager* p = clGameRefs::pProfileManager.get(); p && p->mGetVibration())
        clIOSTools::Impact(clIOSTools::ImpactFeedback::Midium);
    // An empty notice is written too, which clears whatever text the mesh held before.
    if (eng::TextMesh* t = txtNotice.get()) t->setText(mNotice());
}

void clSubMain::SpringInComponents() {
    // The three pivots are independent, so a layout that lacks one still moves the others.
    for (auto* p : {pMainPivot.get(), pTopPivot.get(), pTopRightPivot.get()})
        if (p) p->SpringToShowingPosition(0);
}

void clSubMain::SpringOutComponents() {
    for (auto* p : {pMainPivot.get(), pTopPivot.get(), pTopRightPivot.get()})
        if (p) p->SpringToHiddenPosition(0);
}

void clSubMain::RegisterObservers() {
    mObserve(kNames, true);
}

void clSubMain::UnRegisterObservers() {
    mObserve(kNames, false);
}

// Gives one message at most, the first that applies: missing data, then a damaged course, then a
// failed save. What stops Play thus hides the less urgent save warning. A manager that does not
// exist contributes no message.
std::string clSubMain::mNotice() {
    if (clLevelManager* levels = clGameRefs::pLevelManager.get()) {
        if (levels->pDataMissing) return "This level cannot start:\nthe game's data is missing";
        if (!levels->mCourseProblems(clGameData::pStage.pNumber).empty())
            return "This level cannot start:\nits course data is damaged";
    }
    if (clProfileManager* profile = clGameRefs::pProfileManager.get())
        if (profile->pSaveFailed) return "Progress cannot be saved";
    return {};
}

void clSubMain::NTF_BTN_PLAY() {
    // A course that fails its checks would be a run without an end: it never starts.
    if (clLevelManager* levels = clGameRefs::pLevelManager.get()) {
        // The check runs again on every press, for the stage that is current at that moment, and
        // does not rely on the notice that start worked out.
        const auto problems = levels->mCourseProblems(clGameData::pStage.pNumber);
        if (!problems.empty()) {
            // The refusal is logged and shown once per stage. If stage 7 is damaged, the first
            // press changes pRefusedStage from -1 to 7 and opens the popup, and further presses
            // return here. Another damaged stage is reported anew.
            if (pRefusedStage == clGameData::pStage.pNumber) return;
            pRefusedStage = clGameData::pStage.pNumber;
            // The log gets the first problem found, while the player sees a general text.
            eng::logLine("clSubMain: the course of stage " + std::to_string(clGameData::pStage.pNumber) +
                         " cannot start: " + problems.front());
            clMenuManager* m = clMenuManager::GetInstance();
            // The popup manager is reached through the menu manager, and either may be absent; the
            // press is refused all the same.
            if (clPopupManager* p = m ? m->pPopupManager.get() : nullptr)
                p->RequestPopupOK(clPopupManager::POPUP_ID_OK_A,
                                  clLocStrings::mGet(clLocStrings::cLST_POPUP_TITLE_ERROR),
                                  "This level cannot\nstart: its course\ndata is damaged",
                                  clLocStrings::mGet(clLocStrings::cLST_POPUP_BTN_OK), "", true);
            return;
        }
    }
    allowShowNewsfeed = false;
    clNotificationCenter::PostNotification(this, cNTF_GAME_PLAY);
}

void clSubMain::NTF_BTN_SETTINGS() {
    if (clMenuManager* m = clMenuManager::GetInstance()) m->RequestMenuIndex(clMenuManager::SUB_IDX_OPTIONS);
}

void clSubMain::NTF_BTN_SOUND() {
    // Counts presses in a ring from 0 to 9: after 9 comes (9 + 1) % 10 = 0.
    pCheatCount = (pCheatCount + 1) % 10;
    // The toggle must come before the query below, which reads the new setting. Switching on is
    // thus confirmed with a click, and switching off stops the sound.
    clSoundCalls::mToggleSoundAndMusic();
    if (clSoundCalls::mGetSoundCapabilities())
        clSoundCalls::mPlaySound(clGameDefs::cSOUND_CLICK_TAP);
    else
        clSoundCalls::mStopSound();
    // The icon does not follow the setting by itself, so each toggle has to refresh it.
    UpdateSoundVisualState();
}

void clSubMain::NTF_BTN_GAME_CENTER() {
    clGameCenterWrapper::pInstance().mShowLeaderboard();
}

void clSubMain::NTF_BTN_RATE_APP() {
    ExecuteRateApp();
}

void clSubMain::NTF_BTN_LIKE() {
    // Offline, the check itself tells the player and nothing is opened.
    if (VerifyInternetWithFeedbackPopup()) clAndroidTools::mCallFacebook();
}

void clSubMain::UpdateSoundVisualState() {
    if (eng::SpriteRenderer* s = srSoundIcon.get())
        s->texture = clSoundCalls::mGetSoundCapabilities() ? sprSoundOn : sprSoundOff;
}

bool clSubMain::VerifyInternetNoPopup() {
    return clAndroidTools::mIsConnected();
}

// The result depends on the connection alone: false comes back even when there is no popup manager
// to show the message.
bool clSubMain::VerifyInternetWithFeedbackPopup() {
    if (VerifyInternetNoPopup()) return true;
    clMenuManager* m = clMenuManager::GetInstance();
    if (clPopupManager* p = m ? m->pPopupManager.get() : nullptr)
        p->RequestPopupOK(clPopupManager::POPUP_ID_OK_A,
                          clLocStrings::mGet(clLocStrings::cLST_POPUP_TITLE_ERROR),
                          clLocStrings::mGet(clLocStrings::cLST_POPUP_MSG_NO_INTERNET),
                          clLocStrings::mGet(clLocStrings::cLST_POPUP_BTN_OK), "", true);
    return false;
}

std::string clSubMain::mStorePackageId() {
    // The setting is checked on each call, so a bad value is logged each time and the default
    // takes its place. ExecuteRateApp can therefore append the result to its address as it is,
    // without characters such as & or /.
    const std::string id = eng::settings().getString("store.package_id", cSTORE_PACKAGE_ID_DEFAULT);
    if (mIsPackageId(id)) return id;
    eng::logLine("WARNING: setting store.package_id \"" + id +
                 "\" is not a package id (dotted names of letters, digits and _); the default is used");
    return cSTORE_PACKAGE_ID_DEFAULT;
}

// A store package id: two or more dotted names, each a letter followed by letters, digits or _.
bool clSubMain::mIsPackageId(const std::string& aId) {
    // parts counts the finished names, length the characters of the current one.
    std::size_t parts = 0, length = 0;
    // Runs one step past the end, where a made-up dot closes the last name just as a real dot
    // would. "com.my_game2" gives names of 3 and 8 characters, so parts is 2 and it passes.
    for (std::size_t i = 0; i <= aId.size(); ++i) {
        const char c = i < aId.size() ? aId[i] : '.';
        if (c == '.') {
            // An empty name fails, which covers an empty string, a leading or trailing dot and two
            // dots in a row.
            if (length == 0) return false;
            ++parts;
            length = 0;
        } else if (std::isalpha(static_cast<unsigned char>(c)) ||
                   (length > 0 && (std::isdigit(static_cast<unsigned char>(c)) || c == '_'))) {
            // A digit or _ gets here only when length is above 0, so "com.2go" fails at the 2. The
            // casts are needed because isalpha and isdigit are undefined for negative char values.
            ++length;
        } else {
            return false;
        }
    }
    // A single name such as "game" ends with parts at 1 and is refused, as is anything longer than
    // 255 characters.
    return parts >= 2 && aId.size() <= 255;
}

void clSubMain::ExecuteRateApp() {
    // The market scheme is Android's way to address a store page. mSetRate(1) follows without
    // waiting for any result from the store.
    eng::Platform::openUrl("market://details?id=" + mStorePackageId());
    if (clProfileManager* p = clGameRefs::pProfileManager.get()) p->mSetRate(1);
}

void clSubMain::mFireParticle(const std::string& aParticle, eng::Vec3 aPosition, eng::Transform* theParent) {
    clSceneTools::mFireParticleUnder(aParticle, theParent, aPosition, true);
}

// Ties each notification name to its method. A new button needs its name here and in kNames, since
// the screen observes only the names listed there.
void clScreensTypes::mSubMain() {
    eng::MessageTable::of<clSubMain>()
        .add(cNTF_BTN_PLAY, &clSubMain::NTF_BTN_PLAY)
        .add(cNTF_BTN_LIKE, &clSubMain::NTF_BTN_LIKE)
        .add(cNTF_BTN_TUTORIAL, &clSubMain::NTF_BTN_TUTORIAL)
        .add(cNTF_BTN_RATE_APP, &clSubMain::NTF_BTN_RATE_APP)
        .add(cNTF_BTN_GAME_CENTER, &clSubMain::NTF_BTN_GAME_CENTER)
        .add(cNTF_BTN_SOUND, &clSubMain::NTF_BTN_SOUND)
        .add(cNTF_BTN_SETTINGS, &clSubMain::NTF_BTN_SETTINGS)
        .add(cNTF_DBG_HEYZAP_SUITE, &clSubMain::NTF_DBG_HEYZAP_SUITE);
}
