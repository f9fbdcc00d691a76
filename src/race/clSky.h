#pragma once
// The sky: a far backdrop kept ahead of the race camera and two layers of clouds that drift
// towards it while the skier moves. The cloud objects are a fixed pool in each layer container.
#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "shared/clGenericHolder.h"

namespace eng {
class Camera;
}

class clSky : public eng::Component {
public:
    struct stLimits {
        float pMin;
        float pMax;
        stLimits(float aMin, float aMax) : pMin(aMin), pMax(aMax) {}
    };
    struct stLayerDef {
        stLimits pHeight;
        stLimits pDistance;
        float pScale;
        float pSpeed;
        stLayerDef(stLimits aHeight, stLimits aDistance, float aScale, float aSpeed)
            : pHeight(aHeight), pDistance(aDistance), pScale(aScale), pSpeed(aSpeed) {}
    };
    struct stClound {
        bool pCreate = false;
        float pCurrentPosZ = 0.0f;
        float pLastPosZ = 0.0f;
    };

    static constexpr float cCLOUD_SCALE_FACTOR = 0.00025f;
    const std::array<stLayerDef, 2> cLAYER_DEF{{
        {{40.0f, 100.0f}, {500.0f, 1000.0f}, 0.7f, 10.0f},
        {{200.0f, 250.0f}, {500.0f, 1000.0f}, 0.6f, 6.0f},
    }};

    bool pEnabled = false;
    clTransformRef pTransform;
    float pCamDistance = 0.0f;
    clTransformRef pAtmosphere;
    std::vector<clTransformRef> pLayers;
    std::array<stClound, 2> pClouds;

    void awake() override;
    void start() override;
    void update() override;

    // Back to the middle of the course for the next run.
    void mReset();
    void mEnabled(bool aEnabled) { pEnabled = aEnabled; }

private:
    // The race camera, or the scene's main camera while the race has none.
    static eng::Camera* mCamera();
    void mPlaceCloud(std::size_t aLayer, const eng::Vec3& aPosition, float aScale);
    void mMoveClouds();
    void mCreateClouds();
};
