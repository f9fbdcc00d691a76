#pragma once
#include "engine/core/handle.h"
#include "engine/core/object.h"

class clMenuColorFader;

// The darkening sheet behind popups and sub-menus: fades in, waits, fades out on request and
// removes itself.
class clFadeShadow : public eng::Component {
public:
    static constexpr int STATE_FADE_IN = 0;
    static constexpr int STATE_IDLE = 1;
    static constexpr int STATE_FADE_OUT = 2;
    static constexpr int STATE_WAIT_DIE = 3;

    void RequestfadeOut() { fadeOutWasRequested = true; }
    void start() override;
    void update() override;

    eng::Ref<clMenuColorFader> fader;
    int currentState = STATE_FADE_IN;
    bool fadeOutWasRequested = false;
};
