#pragma once
#include "engine/core/handle.h"
#include "engine/core/messages.h"
#include "ui/framework/clSubMenu.h"

namespace eng {
class Animator;
}
class clMenuPositionComponent;

// The tutorial screen (sub-menu 3): a short animated explanation and one button that starts
// the run.
class clSubTutorial : public clSubMenu {
public:
    void SpringInComponents() override;
    void SpringOutComponents() override;
    void RegisterObservers() override;
    void UnRegisterObservers() override;
    void NTF_GO_GAME_BTN();

    void start() override;
    ENG_MESSAGE_TABLE(clSubTutorial)

    eng::Ref<clMenuPositionComponent> pMainPivot;
    // The picture's animation states (a finger dragging the skier); frozen when play is pressed.
    eng::Ref<eng::Animator> tutorialAnimator;
    bool isDone = false;
};
