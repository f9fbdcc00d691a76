#pragma once
// What the interface asks of the sound manager; every call is skipped while there is none
// (interface tests without the managers), and the switch then reads off.
#include "audio/clSoundManager.h"
#include "shared/clGameRefs.h"

class clSoundCalls {
public:
    static bool mGetSoundCapabilities() {
        clSoundManager* s = clGameRefs::pSoundManager.get();
        return s && s->mGetSoundCapabilities();
    }
    // Inverts the sound and then the music switch, each saved.
    static void mToggleSoundAndMusic() {
        if (clSoundManager* s = clGameRefs::pSoundManager.get()) {
            s->mSetSoundCapabilities(true);
            s->mSetMusicCapabilities(true);
        }
    }
    static void mPlaySound(int aIdx) {
        if (clSoundManager* s = clGameRefs::pSoundManager.get()) s->mPlaySound(aIdx);
    }
    // Heard from where aPlace is on screen.
    static void mPlaySound(int aIdx, eng::Transform* aPlace) {
        if (clSoundManager* s = clGameRefs::pSoundManager.get())
            s->mPlaySound(aIdx, clSoundManager::stSpatial(false, 0, aPlace, {}));
    }
    static void mStopSound() {
        if (clSoundManager* s = clGameRefs::pSoundManager.get()) s->mStopSound();
    }
};
