/*
 * Holds the settings and running state of a component that moves an object's scale between
 * scaledOutScale and scaledInScale. Callers start a move with ScaleIn or ScaleOut, while IsIdle
 * combines the current state with the style to tell them whether it has come to rest.
 */
#pragma once
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "ui/framework/clInterpolator.h"

// Scales a menu part in and out, optionally past its full size first or in a loop.
class clMenuScaler : public eng::Component {
public:
    enum STATE {
        STATE_SCALE_IN = 0,
        STATE_IDLE = 1,
        STATE_SCALE_OUT = 2,
        STATE_OVERSHOT_IN = 3,
        STATE_OVERSHOT_OUT = 4
    };
    enum STYLE { STYLE_DEFAULT = 0, STYLE_LOOP = 1, STYLE_LOOP_ONCE = 2, STYLE_OVERSHOT = 3 };

    void ScaleIn(bool bypassLoopCountReset);
    void ScaleOut(bool bypassLoopCountReset);
    void SetScaledIn();
    void SetScaledOut();
    // With STYLE_LOOP this stays false even while currentState is STATE_IDLE, so code that waits
    // for it would wait as long as the style is kept.
    bool IsIdle() const { return currentState == STATE_IDLE && style != STYLE_LOOP; }

    void awake() override;
    void update() override;

    STATE initialState = STATE_IDLE;
    STYLE style = STYLE_DEFAULT;
    STATE currentState = STATE_IDLE;
    eng::Ref<eng::GameObject> scaleSprite; // own object when not set
    eng::Vec3 scaledOutScale{0, 0, 0};
    eng::Vec3 scaledInScale{1, 1, 1};
    float overshot = 0;
    bool proportionalOvershotTime = false;
    float interpolationTime = 1;
    float interpolationLoopDelay = 0;
    clInterpolator interpolator;
    int loopCount = 0;
    bool DEBUG_SCALE_OUT_REQUEST = false;
    bool DEBUG_SCALE_IN_REQUEST = false;

private:
    void mSetScale(const eng::Vec3& s);
};
