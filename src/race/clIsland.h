#pragma once
// The goal island: its landing markers, in the order rescued swimmers are given them.
#include <cstdint>
#include <vector>

#include "shared/clGenericHolder.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class clIsland : public eng::Component {
public:
    std::vector<clTransformRef> pMarkers;

    void awake() override;
    // Where swimmer aIndex lands; the world origin when the island has no marker for it.
    eng::Vec3 mGetGoalPosition(std::int32_t aIndex) const;
};
