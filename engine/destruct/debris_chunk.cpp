#include "engine/destruct/debris_chunk.h"

#include "engine/core/context.h"

namespace eng {

void DebrisChunk::update() {
    step(eng::time().deltaTime);
}

void DebrisChunk::step(float dt) {
    if (dt <= 0 || isDestroyed()) return;
    age_ += dt;
    Transform& t = transform();
    Vec3 p = t.position();
    if (p.y > 0) {
        velocity.y += kGravity * dt;
    } else {
        // In the water: the fall and the drift die away and the piece sinks slowly.
        float k = clamp01(4.0f * dt);
        velocity = glm::mix(velocity, Vec3(0, -kSinkSpeed, 0), k);
        spin *= 1.0f - clamp01(2.0f * dt);
    }
    t.setPosition(p + velocity * dt);
    t.setRotation(t.rotation() * euler(spin * dt));
    if (t.position().y < kVanishDepth || age_ >= maxLifetime) eng::destroy(&gameObject());
}

} // namespace eng
