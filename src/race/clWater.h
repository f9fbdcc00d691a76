#pragma once
// The sea. Its waves move in the water material's shader; the clock here is kept for it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/material.h"

class clWater : public eng::Component {
public:
    static constexpr float cWAVE_TIME_FACTOR = 0.025f;
    static constexpr float cWAVE_SPEED_DEFAULT = 2.22f;
    static constexpr float cWAVE_SPEED_SLOW = 2.0f;

    float pWaveFactor = 0.0f;
    float pPreviousValue = 0.0f;
    float pTime = 0.0f;
    std::shared_ptr<eng::Material> pMaterial;

    void awake() override { pWaveFactor = 1.0f; }
    void update() override;
    void mWaveSpeed() {}

private:
    // Calm circles (x, z, radius, shore) of the island and the ramps, gathered when the scene
    // changes; the nearest to the camera go to the material.
    void mGatherCalm();
    std::vector<eng::Vec4> pCalm;
    std::uint64_t pCalmVersion = ~std::uint64_t{0};
};
