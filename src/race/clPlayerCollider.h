#pragma once
// Sits on the skier's trigger sphere and hands every contact to the skier.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "race/clPlayer.h"

class clPlayerCollider : public eng::Component {
public:
    eng::Ref<eng::SphereCollider> pCollider;
    eng::Ref<clPlayer> pPlayerScript;

    void onTriggerEnter(eng::Component& aOther) override {
        if (clPlayer* p = pPlayerScript.get()) p->mOnContact(aOther);
    }
};
