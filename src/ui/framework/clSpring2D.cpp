/*
 * Steps a point towards its target with a damped spring in interface time. Moving either end
 * clears the carried speed and wakes the spring, which runs until both distance and speed are
 * within tolerance.
 */
#include "ui/framework/clSpring2D.h"

#include <algorithm>
#include <cmath>

#include "ui/framework/clInterpolator.h"

void clSpring2D::SetParams(eng::Vec2 p0_, eng::Vec2 p1_, eng::Vec2 restDist_, float dampFactor_,
                           float springForce_, float tolerance_) {
    p0 = p0_;
    p1 = p1_;
    restDist = restDist_;
    dampFactor = dampFactor_;
    springForce = springForce_;
    tolerance = tolerance_;
    pTarget = p0 + restDist;
    currentState = STATE_MOVING;
}

void clSpring2D::SetP0(eng::Vec2 v) {
    p0 = v;
    pTarget = v + restDist;
    energy = {0, 0};
    currentState = STATE_MOVING;
}

void clSpring2D::SetP1(eng::Vec2 v) {
    p1 = v;
    energy = {0, 0};
    currentState = STATE_MOVING;
}

void clSpring2D::Process() {
    // The cap limits how far one long frame can throw p1. From rest, with the default factors, a
    // gap of 1 gives force 2, v 1.6 and, at the 0.1 cap, a move of 0.36.
    const float s = std::min(clInterfaceStep(), 0.1f);
    if (currentState == STATE_IDLE) return;
    const eng::Vec2 force = (pTarget - p1) * springForce;
    const eng::Vec2 v = energy + force * dampFactor;
    energy = v * dampFactor;
    p1 = p1 + (force + v) * s;
    const float d = glm::length(pTarget - p1);
    isNearRadius = d < nearRadius;
    if (d <= tolerance && std::fabs(energy.x) < tolerance && std::fabs(energy.y) < tolerance) {
        p1 = pTarget;
        energy = {0, 0};
        currentState = STATE_IDLE;
    }
}
