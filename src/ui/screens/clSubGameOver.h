#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/messages.h"
#include "ui/framework/clSubMenu.h"

namespace eng {
class TextMesh;
}
class clMenuPositionComponent;
class clMenuTouchComponent;

// The game-over screen (sub-menu 2): the outcome, two score values, and back to the menu,
// play again and the leaderboard. Its buttons wait until the screen has arrived and the
// finger that ended the run has let go.
class clSubGameOver : public clSubMenu {
public:
    static constexpr int STATE_WAIT_STOP_MOVING = 0;
    static constexpr int STATE_IDLE = 1;

    void SpringInComponents() override;
    void SpringOutComponents() override;
    void RegisterObservers() override;
    void UnRegisterObservers() override;
    void DisableButtons();

    // The menu button, once the buttons take presses.
    void mBack() override {
        if (hasEnabledButton) NTF_GO_MENU_BTN();
    }
    void NTF_GO_MENU_BTN();
    void NTF_TRY_AGAIN_BTN();
    void NTF_GAME_CENTER(); // the leaderboard wrapper's show, which opens nothing in this game

    void start() override;
    void update() override;
    ENG_MESSAGE_TABLE(clSubGameOver)

    int currentState = STATE_WAIT_STOP_MOVING;
    int currentFieldIndex = 0;
    bool hasEnabledButton = false;
    eng::Ref<clMenuPositionComponent> pMainPivot;
    std::vector<eng::Ref<clMenuTouchComponent>> buttonsToActivateArray;
    eng::Ref<eng::TextMesh> txtOutcome;
    eng::Ref<eng::TextMesh> txtBest;
    eng::Ref<eng::TextMesh> txtScore;
    float elapsedTime = 0;

private:
    void mSetButtons(bool aEnabled);
};
