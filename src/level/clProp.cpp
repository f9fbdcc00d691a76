#include "level/clProp.h"

#include "engine/core/context.h"

namespace {
void mPlaceProp(clMonoBase& aProp, std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition,
                const eng::Vec3& aRotation, clMonoBase::enBehavior aBehavior, float aDelayRun) {
    aProp.pID = aID;
    aProp.pType = aType;
    aProp.pBehavior = aBehavior;
    aProp.pDelayRun = aDelayRun;
    aProp.transform().setPosition(aPosition);
    aProp.transform().setEulerAngles(aRotation);
    aProp.pEnabled = true;
}
} // namespace

void clProp::mDefaults(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition, const eng::Vec3& aRotation,
                       enBehavior aBehavior, float aDelayRun) {
    mPlaceProp(*this, aType, aID, aPosition, aRotation, aBehavior, aDelayRun);
}

void clProp_03::mDefaults(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition,
                          const eng::Vec3& aRotation, enBehavior aBehavior, float aDelayRun) {
    mPlaceProp(*this, aType, aID, aPosition, aRotation, aBehavior, aDelayRun);
    transform().setLocalScale(eng::Vec3(0.0f));
}

void clProp_03::update() {
    if (!pEnabled) return;
    pTime += eng::time().deltaTime;
    const float u = pTime / 0.1f;
    transform().setLocalScale(eng::Vec3(eng::smoothStep(0.0f, 0.16f, u), eng::smoothStep(0.0f, 0.2f, u),
                                        eng::smoothStep(0.0f, 0.16f, u)));
    if (u >= 1.0f) pEnabled = false;
}
