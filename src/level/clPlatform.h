#pragma once
// Every platform definition (ramps and floating decks): placed, never moved.
#include "level/clMonoBase.h"

class clPlatform : public clMonoBase {
public:
    void mDefaults(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition,
                   const eng::Vec3& aRotation, enBehavior aBehavior, float aDelayRun) override {
        mPlace(aType, aID, aPosition, aRotation, aBehavior, aDelayRun);
        // Platforms have no motion, so pEnabled stays as it is.
    }
};
