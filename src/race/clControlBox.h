#pragma once
// Reads touches or the mouse inside two screen regions. The lower region is the whole width
// and the lower five sixths of the screen, so touches on the race display's top bar do not steer.
#include <cstdint>

#include "engine/core/math.h"
#include "util/clGeoFunctions.h"

class clControlBox {
public:
    enum class enControlType : std::int32_t { Null = 0, Keyboard = 1, Mouse = 2, Touch = 3 };
    enum class enControlButton : std::int32_t { Null = 0, RegionDown = 1, RegionUp = 2 };
    enum class enControlState : std::int32_t { Null = 0, Down = 1, Press = 2, Up = 3 };

    struct stControlRegion {
        stRect pDown;
        stRect pUp;
    };

    enControlType pType = enControlType::Mouse;
    stControlRegion pRegion;
    bool pEnabled = false;

    // Regions from the current screen; touch on phones, the mouse on a desktop.
    clControlBox();
    clControlBox(enControlType aType, float aScreenWidth, float aScreenHeight);

    bool mIsControlDown(enControlButton aID) const;
    bool mIsControlPress(enControlButton aID, eng::Vec3& aTouchPos) const;
    bool mIsControlUp(enControlButton aID) const;
    void mEnabled(bool aEnable) { pEnabled = aEnable; }

private:
    const stRect* mRegion(enControlButton aID) const;
    bool mInside(enControlButton aID, const eng::Vec2& aPos) const;
    // Steering waits while a popup stands over the race.
    bool mTakesInput() const;
};
