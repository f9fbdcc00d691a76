#pragma once
// The spray thrown up where something cuts the water, emitted by the way it travels, so that
// standing still throws none; the skier's and the boat's templates carry it.
#include "engine/render/particle_system.h"

namespace clSpray {

// The skis': fine, short-lived drops off their sides.
void mSkiSpray(eng::ParticleSystem& aSystem);
// The boat's: heavier, off the bow to either side.
void mBoatSpray(eng::ParticleSystem& aSystem);

} // namespace clSpray
