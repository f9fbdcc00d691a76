#pragma once
#include "engine/core/math.h"
#include "engine/core/object.h"

// Pulls p1 towards p0 + restDist with a damped spring, one Process() per frame (called by its
// owner). Settles exactly onto the target.
class clSpring2D : public eng::Component {
public:
    enum SPRING_STATE { STATE_IDLE = 0, STATE_MOVING = 1 };

    void Process();
    void SetParams(eng::Vec2 p0, eng::Vec2 p1, eng::Vec2 restDist, float dampFactor, float springForce,
                   float tolerance);
    void SetP0(eng::Vec2 v);
    void SetP1(eng::Vec2 v);
    bool IsIdle() const { return currentState == STATE_IDLE; }
    bool IsInsideNearRadius() const { return isNearRadius; }

    SPRING_STATE currentState = STATE_IDLE;
    eng::Vec2 p0{0, 0};
    eng::Vec2 p1{0, 0};
    float dampFactor = 0.8f;
    float springForce = 2.0f;
    float nearRadius = 0.2f;
    eng::Vec2 restDist{0, 0};
    eng::Vec2 pTarget{0, 0};
    eng::Vec2 energy{0, 0};
    float tolerance = 0.01f;
    bool isNearRadius = false;
};
