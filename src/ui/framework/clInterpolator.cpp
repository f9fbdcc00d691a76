/*
 * Drives a value back and forth between 0 and 1 in interface time, with a pause at each end, and
 * offers curves that reshape such a value. waveState takes process through its phases: 0 waits for
 * the start delay, 1 moves, 2 holds for waveDelay and then turns round. The start delay comes
 * once, until reset brings back phase 0.
 */
#include "ui/framework/clInterpolator.h"

#include <cmath>

#include "engine/core/context.h"
#include "engine/core/portable_math.h"

float clInterfaceStep() {
    return eng::time().interfaceDelta();
}

clInterpolator::clInterpolator(float interpolationTime_, float waveDelay_, float waveStartDelay_)
    : interpolationTime(interpolationTime_), waveDelay(waveDelay_), waveStartDelay(waveStartDelay_) {}

// currentState is left as it is, so a paused interpolator stays paused.
void clInterpolator::reset() {
    internalInterpolationCurrentValue = 0;
    waveState = 0;
    waveElapsedTime = 0;
    currentIntepolationValue = 0;
    waveDirection = 1;
}

void clInterpolator::updateParameters(float interpolationTime_, float waveDelay_, float waveStartDelay_) {
    interpolationTime = interpolationTime_;
    waveDelay = waveDelay_;
    waveStartDelay = waveStartDelay_;
    reset();
}

int clInterpolator::process() {
    if (currentState == STATE_PAUSED) return INTERPOLATING;
    const float s = clInterfaceStep();
    if (waveState == 0) {
        currentIntepolationValue = 0;
        waveElapsedTime += s;
        if (waveElapsedTime < waveStartDelay) return INTERPOLATING;
        waveState = 1;
        waveElapsedTime = 0;
    }
    int result = INTERPOLATING;
    if (waveState == 1) {
        // With interpolationTime 1 and steps of 0.25 the value reaches 1 at the fourth step, which
        // returns DIR_CHANGED. With waveDelay 0.5 that step and the next fill the pause, and the
        // step after gives 0.75.
        internalInterpolationCurrentValue += s / interpolationTime * waveDirection;
        if (waveDirection > 0 && internalInterpolationCurrentValue >= 1) {
            internalInterpolationCurrentValue = 1;
            currentIntepolationValue = 1;
            waveState = 2;
            result = DIR_CHANGED;
        } else if (waveDirection < 0 && internalInterpolationCurrentValue <= 0) {
            internalInterpolationCurrentValue = 0;
            currentIntepolationValue = 0;
            waveState = 2;
            result = COMPLETED;
        } else {
            currentIntepolationValue = internalInterpolationCurrentValue;
            return INTERPOLATING;
        }
    }
    // waveState 2: hold at the end (the arrival frame's step counts towards the pause).
    currentIntepolationValue = waveDirection > 0 ? 1.0f : 0.0f;
    waveElapsedTime += s;
    if (waveElapsedTime >= waveDelay) {
        waveState = 1;
        waveElapsedTime = 0;
        waveDirection = -waveDirection;
    }
    return result;
}

// 0 and 1 give 0, and 0.5 gives the peak of 1.
float clInterpolator::LinearToSquareInterpolation(float t) {
    return 1.0f - (2 * t - 1) * (2 * t - 1);
}
float clInterpolator::LinearToSquareInvertedInterpolation(float t) {
    return (2 * t - 1) * (2 * t - 1);
}
float clInterpolator::LinearToCosInterpolation(float t) {
    // 3.14 falls just short of pi, so t = 1 ends a hair below 1.
    return 0.5f - 0.5f * eng::pmath::cos(3.14f * t);
}
float clInterpolator::LinearToCosInvertedInterpolation(float t) {
    return 0.5f + 0.5f * eng::pmath::cos(3.14f * t);
}
float clInterpolator::LinearToCosDoubleCycleInterpolation(float t) {
    return 0.5f - 0.5f * eng::pmath::cos(2 * 3.14f * t);
}
eng::Vec3 clInterpolator::LerpEx(const eng::Vec3& a, const eng::Vec3& b, float t) {
    // t is not clamped: outside 0..1 the result runs past a or b.
    return b * t + a * (1 - t);
}
eng::Vec3 clInterpolator::Lerp2DEx(const eng::Vec3& a, const eng::Vec3& b, float t) {
    eng::Vec3 v = LerpEx(a, b, t);
    return {v.x, v.y, 0};
}
