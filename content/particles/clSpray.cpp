/*
 * Fills in the settings of particle systems and trails that the caller already owns, for water
 * thrown up and foam left behind. Both sprays start from one shared set of water settings and then
 * add their own spread, speed, life and size. The wake takes its numbers from the caller's stWake.
 */
#include "content/particles/clSpray.h"

#include "race/clWater.h"

namespace {

// Call this before the specific settings. The rate over time is zero, so a looping system emits
// nothing until its caller sets emissionPerUnit.
void mWater(eng::ParticleSystem& ps) {
    ps.loop = true;
    ps.duration = 1.0f;
    ps.emissionRate = 0.0f;
    ps.shape = eng::ParticleSystem::Shape::Cone;
    ps.startColor = {1.0f, 1.0f, 1.0f, 0.85f};
    ps.startColorMax = {0.8f, 0.92f, 1.0f, 0.7f};
    ps.startRotationMax = 360.0f;
    ps.gravity = 1.0f;
    ps.endSize = 1.8f; // drops spread into mist
    ps.endAlpha = 0.0f;
    ps.maxParticles = 120;
}

} // namespace

void clSpray::mSkiSpray(eng::ParticleSystem& ps) {
    mWater(ps);
    // At 48 a second and at most 0.45 seconds of life, about 22 drops exist at once, well below
    // the cap of 120.
    ps.emissionPerUnit = 3.0f; // about 48 a second at full speed
    ps.shapeAngle = 60.0f;     // out to both sides
    ps.shapeRadius = 0.25f;
    ps.startSpeed = 1.2f;
    ps.startSpeedMax = 2.6f;
    ps.startLifetime = 0.25f;
    ps.startLifetimeMax = 0.45f;
    ps.startSize = 0.07f;
    ps.startSizeMax = 0.14f;
}

void clSpray::mBoatSpray(eng::ParticleSystem& ps) {
    mWater(ps);
    ps.emissionPerUnit = 3.0f;
    ps.shapeAngle = 65.0f; // out to both sides
    ps.shapeRadius = 0.8f;
    ps.startSpeed = 1.5f;
    ps.startSpeedMax = 3.5f;
    ps.startLifetime = 0.35f;
    ps.startLifetimeMax = 0.6f;
    ps.startSize = 0.12f;
    ps.startSizeMax = 0.26f;
}

void clSpray::mWake(eng::TrailRenderer& aTrail, const stWake& aWake) {
    aTrail.time = aWake.pTime;
    aTrail.minVertexDistance = aWake.pMinVertexDistance;
    aTrail.startWidth = aWake.pStartWidth;
    aTrail.endWidth = aWake.pEndWidth;
    aTrail.startColor = {1, 1, 1, aWake.pStartAlpha};
    // The end alpha is fixed at zero, so the foam fades out completely whatever pStartAlpha is.
    aTrail.endColor = {0.92f, 0.97f, 1, 0};
    aTrail.foamLanes = aWake.pLanes;
    aTrail.surface = clWater::mSeaHeight;
}
