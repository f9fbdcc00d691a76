#pragma once
// Decorative motion and colour: a steady spin over game time, a simple turn about the object's
// own up axis, and a random colour for each child mesh.
#include "engine/core/math.h"
#include "engine/core/object.h"

class clRotateOverTime : public eng::Component {
public:
    eng::Vec3 rotationVector{0, 0, 0}; // degrees per second about each axis
    bool randomDirection = false;
    bool local = false;
    eng::Vec3 initialRotation{0, 0, 0};
    float rotationDirection = 1;

    void start() override;
    void update() override;
};

class SimpleRotator : public eng::Component {
public:
    float speed = 10; // degrees per second

    void update() override;
};

class RandomColor : public eng::Component {
public:
    void start() override;
};
