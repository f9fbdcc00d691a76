/*
 * Answers two animation events by name: the impact switches on the particles, the other enables
 * the popup's OK button.
 */
#include "shop/clUnlockBallPivot.h"

#include "shop/clShopTypes.h"
#include "ui/screens/clRewardPopups.h"

void clUnlockBallPivot::ANIM_EVENT_IMPACT() {
    if (eng::GameObject* p = impactParticles.get()) p->setActive(true);
}

void clUnlockBallPivot::ANIM_EVENT_ACTIVATE_OK_BTN() {
    // A repeated event is ignored, so the popup is asked at most once.
    if (hasSetOkBtnActive) return;
    hasSetOkBtnActive = true;
    if (clPopupFunnyUnlock* popup = popupScript.get()) popup->Enable_Ok_Btn();
}

void clShopTypes::mUnlockBallPivot() {
    eng::MessageTable::of<clUnlockBallPivot>()
        .add("ANIM_EVENT_IMPACT", &clUnlockBallPivot::ANIM_EVENT_IMPACT)
        .add("ANIM_EVENT_ACTIVATE_OK_BTN", &clUnlockBallPivot::ANIM_EVENT_ACTIVATE_OK_BTN);
}
