/*
 * Reads the animator's current state on each update and moves it on once that state has played
 * long enough, waiting while a transition runs so that no second fade starts.
 */
#include "ui/screens/clTutorialHand.h"

#include "engine/anim/animator.h"

void clTutorialHand::update() {
    eng::Animator* a = animator.get();
    if (!a || a->isInTransition()) return;
    const eng::AnimatorStateInfo s = a->currentStateInfo();
    if (s.isName(cSTATE_TOUCH) && s.normalizedTime >= 1)
        a->crossFade(cSTATE_DRAG, cFADE);
    else if (s.isName(cSTATE_DRAG) && s.normalizedTime >= cDRAG_CYCLES)
        a->crossFade(cSTATE_LIFT, cFADE);
    else if (s.isName(cSTATE_LIFT) && s.normalizedTime >= 1)
        a->play(cSTATE_TOUCH);
}
