/*
 * Runs the tutorial screen, whose one button starts the game. start clears isDone and the first
 * press sets it, so one showing posts the play notification once.
 */
#include "ui/screens/clSubTutorial.h"

#include "engine/anim/animator.h"
#include "shared/clGameRefs.h"
#include "ui/framework/clMenuPositionComponent.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/screens/clScreensTypes.h"

void clSubTutorial::start() {
    isDone = false;
}

void clSubTutorial::SpringInComponents() {
    if (clMenuPositionComponent* p = pMainPivot.get()) p->SpringToShowingPosition(0);
}

void clSubTutorial::SpringOutComponents() {
    // Hides at once instead of springing out, so no slide overlaps what comes next.
    if (clMenuPositionComponent* p = pMainPivot.get()) p->SnapToHiddenPosition();
}

void clSubTutorial::RegisterObservers() {
    clNotificationCenter::AddObserver(this, cNTF_GO_GAME_BTN);
}
void clSubTutorial::UnRegisterObservers() {
    clNotificationCenter::RemoveObserver(this, cNTF_GO_GAME_BTN);
}

void clSubTutorial::NTF_GO_GAME_BTN() {
    if (isDone) return;
    // Set before the post, so a press that arrives while the notification is being handled is
    // already ignored.
    isDone = true;
    if (eng::Animator* a = tutorialAnimator.get()) a->setSpeed(0); // freeze the picture
    clNotificationCenter::PostNotification(this, cNTF_GAME_PLAY_AGAIN);
}

void clScreensTypes::mSubTutorial() {
    eng::MessageTable::of<clSubTutorial>().add(cNTF_GO_GAME_BTN, &clSubTutorial::NTF_GO_GAME_BTN);
}
