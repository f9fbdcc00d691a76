#pragma once
// Keyboard and gamepad play. The arrows (or A and D), a pad's d-pad or left stick steer by
// making the drag a finger would make: pressed at the lower middle of the screen, then moved
// sideways at a steady speed while held, lifted on release, so the run engine cannot tell them
// from a player's drag. Enter, Space or the pad's A tap Play in the main menu.
#include "engine/core/math.h"
#include "engine/core/object.h"

class clKeyControl : public eng::Component {
public:
    static constexpr float cDRAG_SPEED = 600.0f; // virtual-screen pixels per second while held
    static constexpr float cDRAG_HEIGHT = 0.3f;  // the drag's height, as a part of the screen's
    static constexpr float cDEAD_ZONE = 0.25f;   // stick travel that does not steer

    bool pDown = false;
    float pPointerX = 0; // virtual-screen pixels

    void update() override;

    // Where the keys and the pad point: -1 (left) to 1 (right), 0 when none is held.
    static float mDirection();

private:
    void mPointer(int aType, float aX);
};
