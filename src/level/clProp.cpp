/*
 * Places props and runs the short growth of the splash: placing enables it at zero scale, and each
 * update enlarges it until its time is up.
 */
#include "level/clProp.h"

#include "engine/core/context.h"

void clProp::mDefaults(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition,
                       const eng::Vec3& aRotation, enBehavior aBehavior, float aDelayRun) {
    mPlace(aType, aID, aPosition, aRotation, aBehavior, aDelayRun);
    pEnabled = true;
}

void clProp_03::mDefaults(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition,
                          const eng::Vec3& aRotation, enBehavior aBehavior, float aDelayRun) {
    mPlace(aType, aID, aPosition, aRotation, aBehavior, aDelayRun);
    pEnabled = true;
    transform().setLocalScale(eng::Vec3(0.0f));
}

void clProp_03::update() {
    if (!pEnabled) return;
    pTime += eng::time().deltaTime;
    const float u = pTime / 0.1f;
    transform().setLocalScale(eng::Vec3(eng::smoothStep(0.0f, 0.16f, u), eng::smoothStep(0.0f, 0.2f, u),
                                        eng::smoothStep(0.0f, 0.16f, u)));
    // Tested after the scale is set, so the frame that reaches the end still writes its scale.
    if (u >= 1.0f) pEnabled = false;
}
