#pragma once
// Props: decoration beside the course (0 to 2) and the splash that grows where a rescued
// swimmer lands on the island (3).
#include "level/clMonoBase.h"

class clProp : public clMonoBase {
public:
    void mDefaults(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition,
                   const eng::Vec3& aRotation, enBehavior aBehavior, float aDelayRun) override;
};

class clProp_03 : public clMonoBase {
public:
    float pTime = 0.0f;
    clTransformRef pMesh;

    void mDefaults(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition,
                   const eng::Vec3& aRotation, enBehavior aBehavior, float aDelayRun) override;
    // Grows from nothing to (0.16, 0.2, 0.16) in 0.1 seconds, then rests.
    void update() override;
};
