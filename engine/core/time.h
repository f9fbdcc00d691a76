#pragma once
#include <cstdint>

namespace eng {

// The frame clock. Gameplay takes its time from here and never reads the system clock.
struct Time {
    float deltaTime = 0; // scaled frame time
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    double time = 0; // scaled game time since start
    double unscaledTime = 0;
    std::int64_t frameCount = 0;
    int targetFrameRate = 60; // frames per second a window holds to

    // The step interface animations use: the frame time, or 0.016 s while the game is paused.
    float interfaceDelta() const { return timeScale == 0.0f ? 0.016f : deltaTime; }

    void advance(float unscaledDt) {
        unscaledDeltaTime = unscaledDt;
        deltaTime = unscaledDt * timeScale;
        time += deltaTime;
        unscaledTime += unscaledDt;
        ++frameCount;
    }
};

} // namespace eng
