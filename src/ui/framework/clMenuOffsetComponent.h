#pragma once
#include "engine/core/math.h"
#include "engine/core/object.h"

// Shifts its object on tall screens, in the object's own axes.
class clMenuOffsetComponent : public eng::Component {
public:
    void start() override;
    eng::Vec3 iPhoneX{0, 0, 0};
};
