/*
 * Fills in and runs the game-over screen. start disables the buttons, saves the profile and writes
 * the texts; update then checks on each call whether the buttons may take presses, and enables
 * them once per start. From there the screen reacts to notifications: the two handlers that leave
 * it ask the menu manager to clear the menu and post a game notification for others to act on.
 * Handlers are found by name, through the table that mSubGameOver fills and the names observed
 * from kNames.
 */
#include "ui/screens/clSubGameOver.h"

#include "platform/clGameCenterWrapper.h"

#include "engine/app/platform.h"
#include "engine/core/context.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/render/text_mesh.h"
#include "profile/clProfileManager.h"
#include "shared/clGameData.h"
#include "shared/clGameRefs.h"
#include "ui/framework/clMenuManager.h"
#include "ui/framework/clMenuPositionComponent.h"
#include "ui/framework/clMenuTouchComponent.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/screens/clScreensTypes.h"
#include "util/clTextFormat.h"

namespace {
// Added in this order, removed in the same order; the last three have no handler.
constexpr const char* kNames[] = {cNTF_GO_MENU_BTN, cNTF_TRY_AGAIN_BTN, cNTF_GAME_CENTER,
                                  cNTF_GO_SHOP_BTN, cNTF_FACE_LIKE,     cNTF_BTN_RATE_APP};

} // namespace

void clSubGameOver::mSetButtons(bool aEnabled) {
    // An entry whose ref gives no component is skipped, so the array may hold empty refs.
    for (const auto& ref : buttonsToActivateArray)
        if (clMenuTouchComponent* b = ref.get()) b->SetInputEnabled(aEnabled);
}

void clSubGameOver::DisableButtons() {
    mSetButtons(false);
}

void clSubGameOver::start() {
    DisableButtons();
    // This has to go back to false along with the disabling: update returns early while it is true
    // and would never enable the buttons again.
    hasEnabledButton = false;
    elapsedTime = 0;
    // The screen also works without a profile: nothing is saved and the best value reads 0.
    clProfileManager* profile = clGameRefs::pProfileManager.get();
    if (profile) profile->mSaveData();
    const bool won = clGameData::pGame.pEndState == clGameData::enGameEnd::Victory;
    if (eng::TextMesh* t = txtOutcome.get()) t->setText(won ? "Level\nCompleted!" : "Try\nAgain!");
    if (eng::TextMesh* t = txtBest.get())
        t->setText(clTextFormat::mFormatValue(profile ? profile->mGetScoreCurrent() : 0));
    if (eng::TextMesh* t = txtScore.get())
        t->setText(clTextFormat::mFormatValue(clGameData::pProperties.pScore));
    currentState = STATE_WAIT_STOP_MOVING;
}

void clSubGameOver::update() {
    // The state only records that the pivot has come to rest; a screen without a pivot counts as
    // arrived at once. Enabling the buttons does not depend on it, but on the menu manager being
    // idle.
    if (currentState == STATE_WAIT_STOP_MOVING) {
        const clMenuPositionComponent* p = pMainPivot.get();
        if (!p || p->IsIdle()) currentState = STATE_IDLE;
    }
    // Enabling happens once. The flag stays true after NTF_GO_MENU_BTN disables the buttons, so
    // update does not turn them back on while the screen leaves.
    if (hasEnabledButton) return;
    const clMenuManager* m = clMenuManager::GetInstance();
    if (!m || !m->IsMenuIdle()) return;
    // The finger that ended the run must lift before a button can take it.
    const eng::Input& in = eng::ctx().service<eng::Input>();
    // The mouse button counts only off the phone, touches count everywhere. With one finger still
    // down touchCount() is 1, so this call gives up and the next one asks again.
    if ((!eng::Platform::isPhone() && in.mouseButton(0)) || in.touchCount() > 0) return;
    mSetButtons(true);
    hasEnabledButton = true;
}

void clSubGameOver::SpringInComponents() {
    if (clMenuPositionComponent* p = pMainPivot.get()) p->SpringToShowingPosition(0);
}

void clSubGameOver::SpringOutComponents() {
    if (clMenuPositionComponent* p = pMainPivot.get()) p->SpringToHiddenPosition(0);
}

void clSubGameOver::RegisterObservers() {
    mObserve(kNames, true);
}

void clSubGameOver::UnRegisterObservers() {
    mObserve(kNames, false);
}

void clSubGameOver::NTF_GO_MENU_BTN() {
    // Disabled before the clear is requested, so a second tap during the way out finds no active
    // button.
    DisableButtons();
    if (clMenuManager* m = clMenuManager::GetInstance()) m->RequestClearMenu();
    clNotificationCenter::PostNotification(this, cNTF_GAME_MAIN_MENU);
}

void clSubGameOver::NTF_TRY_AGAIN_BTN() {
    if (clMenuManager* m = clMenuManager::GetInstance()) m->RequestClearMenu();
    clNotificationCenter::PostNotification(this, cNTF_GAME_PLAY_AGAIN);
}

void clSubGameOver::NTF_GAME_CENTER() {
    clGameCenterWrapper::pInstance().mShowLeaderboard();
}

void clScreensTypes::mSubGameOver() {
    eng::MessageTable::of<clSubGameOver>()
        .add(cNTF_GO_MENU_BTN, &clSubGameOver::NTF_GO_MENU_BTN)
        .add(cNTF_TRY_AGAIN_BTN, &clSubGameOver::NTF_TRY_AGAIN_BTN)
        .add(cNTF_GAME_CENTER, &clSubGameOver::NTF_GAME_CENTER);
    // Returns false before anything is written when the screen is not up. Otherwise it writes one
    // flag per button in array order, with false for an empty ref.
    eng::Trace::add("gameOver", [](eng::JsonWriter& w) {
        const auto* g = clMenuManager::mShown<clSubGameOver>();
        if (!g) return false;
        w.beginObject().key("buttonsEnabled").beginArray();
        for (const auto& b : g->buttonsToActivateArray)
            w.value(b && b->isInputEnabled);
        const eng::TextMesh* outcome = g->txtOutcome.get();
        w.endArray()
            .field("currentState", g->currentState)
            .field("hasEnabledButton", g->hasEnabledButton)
            .field("outcome", outcome ? std::string_view(outcome->text) : std::string_view())
            .endObject();
        return true;
    });
}
