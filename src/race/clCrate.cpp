/*
 * Rocks the crate by writing one sine wave into its rotation's x and z, so both tilts swing in
 * step.
 */
#include "race/clCrate.h"

#include <cmath>

#include "engine/core/context.h"
#include "engine/core/portable_math.h"

void clCrate::update() {
    pBobbing.pTime += eng::time().deltaTime;
    const float a = eng::pmath::sin(pBobbing.pTime * cBOBBING_FREQUENCY * 12.566371f);
    eng::Quat q = transform().localRotation();
    q.x = a * cBOBBING_MAGNITUDE;
    q.z = a * cBOBBING_MAGNITUDE_Z;
    transform().setLocalRotation(q);
}
