/*
 * Rocks the crate by writing one shared sine wave into two components of its local rotation each
 * frame.
 */
#include "race/clCrate.h"

#include <cmath>

#include "engine/core/context.h"

void clCrate::update() {
    pBobbing.pTime += eng::time().deltaTime;
    // 12.566371 is 4 pi, so at 0.4 a full rock takes 1.25 s.
    const float a = std::sin(pBobbing.pTime * cBOBBING_FREQUENCY * 12.566371f);
    eng::Quat q = transform().localRotation();
    q.x = a * cBOBBING_MAGNITUDE;
    q.z = a * cBOBBING_MAGNITUDE_Z;
    transform().setLocalRotation(q);
}
