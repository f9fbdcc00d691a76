#pragma once
// Moves the object that covers the banner area down on a notched, tall screen, once, and only
// if the notch is known within the first second.
#include "engine/core/object.h"
#include "shared/clGenericHolder.h"

class clAdsCover : public eng::Component {
public:
    static constexpr float cNOTCH_OFFSET_Y = -0.75f;
    static constexpr float cWATCH_TIME = 1.0f;

    clTransformRef adsCover;
    float elapsedTime = 0;

    void update() override;
};
