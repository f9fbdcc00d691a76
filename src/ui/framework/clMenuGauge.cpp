/*
 * Shows a value, clamped to 0..1, by scaling one axis of the sprite that awake looked up.
 */
#include "ui/framework/clMenuGauge.h"

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"

void clMenuGauge::awake() {
    eng::GameObject* t = target ? target.get() : &gameObject();
    sprite = eng::Ref<eng::SpriteRenderer>(t->getComponent<eng::SpriteRenderer>());
    if (!sprite)
        eng::logLine("ERROR: No target sprite assigned to the gauge, or the object has no sprite renderer: " +
                     gameObject().name());
}

void clMenuGauge::SetValue(float val) {
    value = eng::clamp01(val);
    eng::SpriteRenderer* s = sprite.get();
    // The value is kept even when there is no sprite to show it.
    if (!s) return;
    // With scaleEmpty 0.2 and scaleFull 1, a value of 0.5 gives 0.2 + 0.8 * 0.5 = 0.6.
    const float k = scaleEmpty + (scaleFull - scaleEmpty) * value;
    eng::Vec3 scale = s->transform().localScale();
    (gaugeType == HORIZONTAL ? scale.x : scale.y) = k;
    s->transform().setLocalScale(scale);
}
