#pragma once
// A test cube that turns about the vertical and logs its angle.
#include "engine/core/object.h"
#include "shared/clGenericHolder.h"

class clCube : public eng::Component {
public:
    float pAngle = 0.0f;
    clTransformRef pTransform;

    void awake() override { pTransform = clTransformRef(gameObject()); }
    void update() override;
};
