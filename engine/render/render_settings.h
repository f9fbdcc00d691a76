#pragma once
#include "engine/core/math.h"

namespace eng {

// The world's light, fog and sky, shared by every camera. A service: eng::ctx().service<RenderSettings>().
struct RenderSettings {
    Vec3 lightDirection = glm::normalize(Vec3(-0.35f, -0.8f, 0.45f)); // the way the sun shines
    Color lightColor{1.0f, 0.97f, 0.9f, 1};
    Color ambientColor{0.52f, 0.58f, 0.68f, 1};
    bool fog = true;
    Color fogColor{0.80f, 0.91f, 0.98f, 1}; // the horizon's, so that far things melt into the sky
    float fogStart = 40.0f, fogEnd = 260.0f;
    // The sky of cameras that clear to the skybox: zenith, horizon and below the horizon.
    Color skyTop{0.28f, 0.56f, 0.92f, 1};
    Color skyHorizon{0.80f, 0.91f, 0.98f, 1};
    Color skyBottom{0.55f, 0.75f, 0.92f, 1};
};

} // namespace eng
