#pragma once
#include "engine/core/object.h"

namespace eng {

// One piece of a broken part: flies with gravity and tumbles; in the water it slows and sinks,
// and once below y = -1 (or after `maxLifetime`) it destroys itself.
class DebrisChunk : public Component {
public:
    Vec3 velocity{0, 0, 0};
    Vec3 spin{0, 0, 0}; // degrees per second about each axis
    float maxLifetime = 10.0f;

    static constexpr float kGravity = -9.81f;
    static constexpr float kSinkSpeed = 0.8f; // units per second once in the water
    static constexpr float kVanishDepth = -1.0f;

    void update() override;
    // One step of the motion (update calls it with the frame time).
    void step(float dt);

private:
    float age_ = 0;
};

} // namespace eng
