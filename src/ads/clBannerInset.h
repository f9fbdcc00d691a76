#pragma once
// Lays the race view out above the banner while one shows, so that nothing of the course (the
// chain trailing at the bottom of the screen) lies under it; the whole screen again once the
// banner has gone. Lives on the ad manager's object.
#include "engine/core/object.h"

class clBannerInset : public eng::Component {
public:
    // The share of the screen's height, from the bottom, that the banner takes now (0: none).
    static float mCoveredShare();
    void lateUpdate() override;
};
