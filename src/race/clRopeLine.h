#pragma once
// The tow rope: a two-point line, point 0 at the skier's end, point 1 at the boat's.
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class LineRenderer;
}

class clRopeLine : public eng::Component {
public:
    eng::Ref<eng::LineRenderer> pLineRenderer;

    void awake() override;
    void mSetBoatPosition(const eng::Vec3& aPosition);
    void mSetPlayerPosition(const eng::Vec3& aPosition);
};
