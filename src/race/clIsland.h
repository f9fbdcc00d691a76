#pragma once
// The goal island: its landing markers, in the order rescued swimmers are given them.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "shared/clGenericHolder.h"

class clIsland : public eng::Component {
public:
    std::vector<clTransformRef> pMarkers;
    // How far around the island's centre its beach stands above the sea and hides it.
    float pDryRadius = 0.0f;

    void awake() override;
    // Where swimmer aIndex lands; the world origin when the island has no marker for it.
    eng::Vec3 mGetGoalPosition(std::int32_t aIndex) const;
};
