/*
 * Turns the cube 45 degrees a second, a full turn in 8 s, logging its heading each frame.
 */
#include "race/clCube.h"

#include <string>

#include "engine/core/context.h"
#include "engine/core/log.h"

void clCube::update() {
    pAngle += eng::time().deltaTime * 45.0f;
    transform().setLocalEulerAngles(eng::Vec3(0.0f, pAngle, 0.0f));
    if (pAngle > 300.0f) eng::logLine("WTF!!!");
    eng::logLine("Angle: " + std::to_string(transform().eulerAngles().y));
}
