#pragma once
// The unlocked ball's drop in the unlock popup: its animation shows the impact and, once, lets
// the player press OK.
#include "engine/core/handle.h"
#include "engine/core/messages.h"
#include "engine/core/object.h"

class clPopupFunnyUnlock;

class clUnlockBallPivot : public eng::Component {
public:
    static constexpr const char* cSTATE_DROP = "BallDrop";

    eng::Ref<clPopupFunnyUnlock> popupScript;
    eng::Ref<eng::GameObject> impactParticles;
    bool hasSetOkBtnActive = false;

    void ANIM_EVENT_IMPACT();
    void ANIM_EVENT_ACTIVATE_OK_BTN();
    ENG_MESSAGE_TABLE(clUnlockBallPivot)
};
