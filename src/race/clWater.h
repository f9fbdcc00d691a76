#pragma once
// The sea. Its waves move in the water material's shader; the clock here is kept for it. What
// floats on it asks here how high the drawn sea stands under a point.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/water_surface.h"

class clWater : public eng::Component {
public:
    static constexpr float cWAVE_TIME_FACTOR = 0.025f;
    static constexpr float cWAVE_SPEED_DEFAULT = 2.22f;
    static constexpr float cWAVE_SPEED_SLOW = 2.0f;

    float pWaveFactor = 0.0f;
    float pPreviousValue = 0.0f;
    float pTime = 0.0f;
    std::shared_ptr<eng::Material> pMaterial;

    static inline eng::Ref<clWater> pInstance;

    void awake() override;
    void update() override;
    void onApplicationQuit() override { pInstance.reset(); }
    void mWaveSpeed() {}

    // The world height of the drawn sea over world (x, z) now; none off the sea.
    std::optional<float> mSurfaceHeight(const eng::Vec2& aXZ);
    // The same of the sea in the scene, for what lies on it (the wakes); none without a sea.
    static std::optional<float> mSeaHeight(eng::Vec2 aXZ) {
        clWater* sea = pInstance.get();
        return sea ? sea->mSurfaceHeight(aXZ) : std::nullopt;
    }

private:
    eng::WaterSurface pSurface;
    // Calm circles (x, z, radius, shore) of the island and the ramps, gathered when the scene
    // changes; the nearest to the camera go to the material.
    void mGatherCalm();
    std::vector<eng::Vec4> pCalm;
    std::uint64_t pCalmVersion = ~std::uint64_t{0};
};
