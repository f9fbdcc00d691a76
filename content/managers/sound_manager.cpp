// The sound manager's object: one music channel and the sound channels after it. Eight sound
// channels cover the busiest moment, the victory's point and win jingles over button taps.
#include "audio/clSoundManager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"

namespace {
constexpr int cSOUND_CHANNELS = 8;
}

ENG_TEMPLATE("Managers/SoundManager") {
    root.addComponent<eng::AudioSource>(); // music
    for (int i = 0; i < cSOUND_CHANNELS; ++i)
        root.addComponent<eng::AudioSource>();
    root.addComponent<clSoundManager>();
}
