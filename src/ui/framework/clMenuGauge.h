#pragma once
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace eng {
class SpriteRenderer;
}

// A fill level shown by scaling a sprite along one axis.
class clMenuGauge : public eng::Component {
public:
    enum GAUGE_TYPE { HORIZONTAL = 0, VERTICAL = 1 };

    void SetValue(float val);
    void awake() override;

    eng::Ref<eng::GameObject> target; // own object when not set
    GAUGE_TYPE gaugeType = HORIZONTAL;
    float value = 0;
    float scaleFull = 1;
    float scaleEmpty = 0;
    eng::Ref<eng::SpriteRenderer> sprite;
    bool debugPingPongValue = false;
};
