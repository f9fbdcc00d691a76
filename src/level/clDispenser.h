#pragma once
// Drops a line of five goal items down the course once, where a scene or template places it.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/object.h"

class clDispenser : public eng::Component {
public:
    enum class enPrgCtrl : std::int32_t { Null = 0, Generate = 1 };

    bool pEnabled = false;
    enPrgCtrl pPrgCtrl = enPrgCtrl::Null;

    void start() override { pEnabled = true; }
    void update() override;
    void mEnabled(bool aEnabled) { pEnabled = aEnabled; }

private:
    void mCreateElement(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition,
                        const eng::Vec3& aRotation);
    void mCreateElement(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition,
                        const eng::Vec3& aRotation, std::int32_t aBehavior, float aDelayRun);
};
