/*
 * Holds the tilt sizes and rate of the rocking and the clock that update() advances.
 */
#pragma once
// A crate that rocks on the waves.
#include "engine/core/object.h"

class clCrate : public eng::Component {
public:
    // A quaternion component, not degrees: 0.01 tilts by about 1.1 degrees.
    static constexpr float cBOBBING_MAGNITUDE = 0.01f;
    static constexpr float cBOBBING_FREQUENCY = 0.4f;
    static constexpr float cBOBBING_MAGNITUDE_Z = 0.005f;
    static constexpr float cBOBBING_FREQUENCY_Z = 0.4f;

    struct stBobbing {
        float pBob = 0.0f;
        float pFrequency = 0.0f;
        float pTime = 0.0f;
    };
    stBobbing pBobbing;

    void update() override;
};
