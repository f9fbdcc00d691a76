/*
 * Hides the stages when the tutorial starts and schedules its object for destruction through
 * pInstance, which awake has to set first or HideAndDestroy returns early.
 */
#include "ui/screens/clTutorial.h"

#include "engine/core/context.h"

void clTutorial::awake() {
    pInstance = eng::Ref<clTutorial>(this);
}

void clTutorial::start() {
    activeStage = -1;
    for (const auto& s : stages)
        if (eng::GameObject* g = s.get()) g->setActive(false);
    HideAndDestroy();
}

void clTutorial::HideAndDestroy() {
    clTutorial* t = pInstance.get();
    if (!t) return;
    eng::destroy(&t->gameObject(), cHIDE_DELAY);
    pInstance.reset();
}
