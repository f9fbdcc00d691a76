/*
 * Scales an object between its scaled-out and scaled-in sizes along an interpolator's 0 to 1
 * sweep. ScaleIn and ScaleOut set the time and direction, update applies the size each frame, and
 * on arrival at 1 the style decides whether to stop or start the other direction. STYLE_OVERSHOT
 * uses both directions for a single move, with loopCount telling the leg to the peak from the leg
 * that settles.
 */
#include "ui/framework/clMenuScaler.h"

void clMenuScaler::mSetScale(const eng::Vec3& s) {
    if (eng::GameObject* o = scaleSprite.get()) o->transform().setLocalScale(s);
}

void clMenuScaler::awake() {
    currentState = initialState;
    if (!scaleSprite) scaleSprite = eng::Ref<eng::GameObject>(&gameObject());
    interpolator = clInterpolator(interpolationTime, 0, interpolationLoopDelay);
    interpolator.start();
    loopCount = 0;
    // The object starts at the size opposite to the coming move, so it does not jump at the first
    // update.
    if (initialState == STATE_SCALE_OUT)
        mSetScale(scaledInScale);
    else if (initialState == STATE_SCALE_IN)
        mSetScale(scaledOutScale);
}

void clMenuScaler::ScaleIn(bool bypass) {
    if (!bypass) loopCount = 0;
    interpolator.updateParameters(interpolationTime, 0, interpolationLoopDelay);
    interpolator.start();
    currentState = STATE_SCALE_IN;
}

void clMenuScaler::ScaleOut(bool bypass) {
    if (!bypass) loopCount = 0;
    // When a scale in settles from its peak, it covers only the overshoot, so the time can shrink
    // to match: overshot 0.2 with a time of 1 s gives 0.2 s.
    if (style == STYLE_OVERSHOT && proportionalOvershotTime)
        interpolator.updateParameters(overshot * interpolationTime, 0, overshot * interpolationLoopDelay);
    else
        interpolator.updateParameters(interpolationTime, 0, interpolationLoopDelay);
    interpolator.start();
    currentState = STATE_SCALE_OUT;
}

void clMenuScaler::SetScaledIn() {
    mSetScale(scaledInScale);
    currentState = STATE_IDLE;
}

void clMenuScaler::SetScaledOut() {
    mSetScale(scaledOutScale);
    currentState = STATE_IDLE;
}

void clMenuScaler::update() {
    if (DEBUG_SCALE_IN_REQUEST) {
        DEBUG_SCALE_IN_REQUEST = false;
        ScaleIn(false);
    }
    if (DEBUG_SCALE_OUT_REQUEST) {
        DEBUG_SCALE_OUT_REQUEST = false;
        ScaleOut(false);
    }
    if (currentState != STATE_SCALE_IN && currentState != STATE_SCALE_OUT) return;
    const int result = interpolator.process();
    const float v = interpolator.currentIntepolationValue;
    const eng::Vec3 peak = scaledInScale + eng::Vec3(overshot);
    const bool over = style == STYLE_OVERSHOT;
    eng::Vec3 a, b;
    // With sizes 0 and 1 and overshot 0.2 the peak is 1.2. A scale in runs 0 to 1.2, then, now in
    // STATE_SCALE_OUT, 1.2 to 1; a scale out runs 1 to 1.2, then 1.2 to 0.
    if (currentState == STATE_SCALE_IN) {
        a = over && loopCount != 0 ? peak : scaledOutScale;
        b = !over ? scaledInScale : (loopCount == 0 ? peak : scaledOutScale);
    } else {
        a = over && loopCount != 0 ? peak : scaledInScale;
        b = !over ? scaledOutScale : (loopCount == 0 ? peak : scaledInScale);
    }
    mSetScale(a + (b - a) * v);
    if (result != clInterpolator::DIR_CHANGED) return;
    const bool in = currentState == STATE_SCALE_IN;
    switch (style) {
    case STYLE_DEFAULT:
        currentState = STATE_IDLE;
        break;
    case STYLE_LOOP:
        in ? ScaleOut(false) : ScaleIn(false);
        break;
    case STYLE_LOOP_ONCE:
        // The count is 0 at the first arrival, which turns back, and 1 at the second, which stops.
        if (loopCount++ == 0)
            in ? ScaleOut(true) : ScaleIn(true);
        else
            currentState = STATE_IDLE;
        break;
    case STYLE_OVERSHOT:
        if (loopCount == 0) {
            // The count must survive the call, hence the true: a reset to 0 would start another
            // leg to the peak and the move would never settle.
            loopCount = 1;
            in ? ScaleOut(true) : ScaleIn(true);
        } else {
            currentState = STATE_IDLE;
        }
        break;
    }
}
