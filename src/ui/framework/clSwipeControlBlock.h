#pragma once
// One block of a swipe carousel: its place in the row, its size and where the row laid it out.
#include "engine/core/math.h"
#include "engine/core/object.h"

class clSwipeControlBlock : public eng::Component {
public:
    bool showSceneViewGizmos = true;
    int index = 0;
    eng::Vec2 blockSize{0, 0};
    eng::Vec3 originalPosition{0, 0, 0};
};
