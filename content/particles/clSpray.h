#pragma once
// The spray thrown up where something cuts the water, emitted by the way it travels, so that
// standing still throws none; the skier's and the boat's templates carry it, and the foam of
// their wakes.
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"

namespace clSpray {

// The skis': fine, short-lived drops off their sides.
void mSkiSpray(eng::ParticleSystem& aSystem);
// The boat's: heavier, off the bow to either side.
void mBoatSpray(eng::ParticleSystem& aSystem);

// A wake: foam lying on the waves, `aStartWidth` wide where it is churned up and `aEndWidth`
// when it has faded after `aTime` seconds, broken into `aLanes` lanes of patches.
struct stWake {
    float pTime = 0;
    float pMinVertexDistance = 0;
    float pStartWidth = 0;
    float pEndWidth = 0;
    float pStartAlpha = 0;
    int pLanes = 0;
};
void mWake(eng::TrailRenderer& aTrail, const stWake& aWake);

} // namespace clSpray
