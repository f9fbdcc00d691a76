/*
 * Keeps a fade's settings beside its running state: the owner sets colours, style and time before
 * awake, starts a fade with FadeIn or FadeOut, and polls IsIdle for the end.
 */
#pragma once
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "ui/framework/clInterpolator.h"

namespace eng {
class SpriteRenderer;
class TextMesh;
} // namespace eng

// Fades the colour of a sprite or a text in and out, optionally in a loop.
class clMenuColorFader : public eng::Component {
public:
    enum STATE { STATE_FADE_IN = 0, STATE_IDLE = 1, STATE_FADE_OUT = 2 };
    enum STYLE { STYLE_DEFAULT = 0, STYLE_LOOP = 1, STYLE_LOOP_ONCE = 2 };

    void FadeIn(bool bypassLoopCountReset);
    void FadeOut(bool bypassLoopCountReset);
    void SetFadedIn();
    void SetFadedOut();
    // A fader in STYLE_LOOP is never reported idle, even when SetFadedIn or SetFadedOut has parked
    // it.
    bool IsIdle() const { return currentState == STATE_IDLE && style != STYLE_LOOP; }
    void UpdateInterpolationTime(float t);

    void awake() override;
    void update() override;

    STATE initialState = STATE_FADE_IN;
    STYLE style = STYLE_DEFAULT;
    STATE currentState = STATE_FADE_IN;
    STATE previousState = STATE_FADE_IN;
    eng::Ref<eng::SpriteRenderer> fadeSprite;
    eng::Ref<eng::TextMesh> textObject;
    eng::Color fadedOutColor{1, 1, 1, 0};
    eng::Color fadedInColor{1, 1, 1, 1};
    bool lerpRgb = false;
    // Read in awake; a later change of speed goes through UpdateInterpolationTime.
    float interpolationTime = 1;
    clInterpolator interpolator;
    int loopCount = 0;
    bool targetIsSprite = true;
    // Setting a request flag starts that fade at the next update, which clears the flag.
    bool DEBUG_FADE_OUT_REQUEST = false;
    bool DEBUG_FADE_IN_REQUEST = false;

private:
    void mSetColor(const eng::Color& c);
};
