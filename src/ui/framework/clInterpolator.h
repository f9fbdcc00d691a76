#pragma once
#include "engine/core/math.h"

// A value that sweeps 0 -> 1 over interpolationTime after a start delay, then back and forth
// with a pause at each end. Owned by a widget, which calls process() once per frame.
class clInterpolator {
public:
    static constexpr int STATE_PAUSED = 0;
    static constexpr int STATE_RUNNING = 1;
    static constexpr int INTERPOLATING = 0;
    static constexpr int DIR_CHANGED = 1; // arrived at 1 in this call
    static constexpr int COMPLETED = 2;   // arrived at 0 in this call

    clInterpolator(float interpolationTime = 1, float waveDelay = 0, float waveStartDelay = 0);

    int process();
    void reset();
    void pause() { currentState = STATE_PAUSED; }
    void start() { currentState = STATE_RUNNING; }
    void updateParameters(float interpolationTime, float waveDelay, float waveStartDelay);
    void setElapsedTime(float t) { waveElapsedTime = t; }
    float getElapsedTime() const { return waveElapsedTime; }
    void setInterpolationValue(float v) { internalInterpolationCurrentValue = v; }

    // Curves of a linear value; the angle factor is 3.14 as the animations were tuned with it.
    static float LinearToSquareInterpolation(float t);
    static float LinearToSquareInvertedInterpolation(float t);
    static float LinearToCosInterpolation(float t);
    static float LinearToCosInvertedInterpolation(float t);
    static float LinearToCosDoubleCycleInterpolation(float t);
    static eng::Vec3 LerpEx(const eng::Vec3& a, const eng::Vec3& b, float t);
    static eng::Vec3 Lerp2DEx(const eng::Vec3& a, const eng::Vec3& b, float t);

    float interpolationTime;
    float internalInterpolationCurrentValue = 0;
    float waveDelay;
    float waveStartDelay;
    int waveState = 0; // 0 start delay, 1 sweeping, 2 pause at an end
    float waveElapsedTime = 0;
    int currentState = STATE_RUNNING;
    float currentIntepolationValue = 0;
    float waveDirection = 1;
};

// The interface's frame step: the frame time, or 0.016 s while the game is paused.
float clInterfaceStep();
