#pragma once
#include "engine/core/handle.h"
#include "engine/core/object.h"

class clMenuColorFader;

// The darkening sheet behind popups and sub-menus: fades in, waits, fades out on request and
// removes itself. A popup's sheet carries a collider over the whole screen, so that the
// buttons behind the popup are never the top-most thing under a finger.
class clFadeShadow : public eng::Component {
public:
    static constexpr int STATE_FADE_IN = 0;
    static constexpr int STATE_IDLE = 1;
    static constexpr int STATE_FADE_OUT = 2;
    static constexpr int STATE_WAIT_DIE = 3;

    // Also lets touches through at once: a closing popup no longer blocks what lies behind it.
    void RequestfadeOut();
    void start() override;
    void update() override;

    eng::Ref<clMenuColorFader> fader;
    int currentState = STATE_FADE_IN;
    bool fadeOutWasRequested = false;
};
