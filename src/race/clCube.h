#pragma once
// A test cube that turns about the vertical and logs its angle.
#include "shared/clGenericHolder.h"
#include "engine/core/object.h"

class clCube : public eng::Component {
public:
    float pAngle = 0.0f;
    clTransformRef pTransform;

    void awake() override { pTransform = clTransformRef(gameObject()); }
    void update() override;
};
