/*
 * Turns objects and tints meshes. clRotateOverTime works out its angles afresh from game time,
 * while SimpleRotator adds a small turn in each frame.
 */
#include "fx/clMotion.h"

#include "engine/core/context.h"
#include "engine/render/mesh_renderer.h"

void clRotateOverTime::start() {
    initialRotation = local ? transform().localEulerAngles() : transform().eulerAngles();
    if (randomDirection) rotationDirection = eng::random().range(0, 2) == 0 ? -1.0f : 1.0f;
}

void clRotateOverTime::update() {
    const float t = static_cast<float>(eng::time().time);
    if (randomDirection) {
        transform().setEulerAngles(initialRotation + rotationVector * t * rotationDirection);
        return;
    }
    // Counts from game time and not from this object's start: at 90 degrees per second and t = 2
    // it stands 180 degrees past its initial angles, even if it was just made.
    const eng::Vec3 e = initialRotation + rotationVector * t;
    if (local)
        transform().setLocalEulerAngles(e);
    else
        transform().setEulerAngles(e);
}

void SimpleRotator::update() {
    transform().rotate({0, eng::time().deltaTime * speed, 0});
}

void RandomColor::start() {
    for (eng::Transform* child : transform().children()) {
        auto* r = child->gameObject().getComponent<eng::MeshRenderer>();
        // A child without a mesh draws no random numbers.
        if (!r) continue;
        const float red = eng::random().value(), green = eng::random().value(), blue = eng::random().value();
        // One per-object colour stands for both of the shader's colours.
        r->setTint({red, green, blue, 1});
    }
}
