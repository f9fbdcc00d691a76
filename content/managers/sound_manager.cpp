// The sound manager's object: one music channel and the sound channels after it. Eight sound
// channels cover the busiest moment, the victory's point and win jingles over button taps.
#include "audio/clSoundManager.h"
#include "content/clContent.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"

namespace {
constexpr int cSOUND_CHANNELS = 8;
}

static void mBuildSoundManager(eng::GameObject& root) {
    root.addComponent<eng::AudioSource>(); // music
    for (int i = 0; i < cSOUND_CHANNELS; ++i)
        root.addComponent<eng::AudioSource>();
    root.addComponent<clSoundManager>();
}

void clContent::mSoundManager() {
    eng::Resources::registerTemplate("Managers/SoundManager", &mBuildSoundManager);
}
