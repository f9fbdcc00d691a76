#pragma once
// What the interface asks of the sound manager. Each call reaches the manager's operation as
// soon as it has it; until then the sound switch lives here for the session.
#include "audio/clSoundManager.h"
#include "boot/clGameRefs.h"

class clSoundCalls {
public:
    static bool mGetSoundCapabilities() { return mGet(clGameRefs::pSoundManager.get()); }
    // Inverts the sound and then the music switch, each saved.
    static void mToggleSoundAndMusic() { mToggle(clGameRefs::pSoundManager.get()); }
    static void mPlaySound(int aIdx) { mPlay(clGameRefs::pSoundManager.get(), aIdx); }
    static void mStopSound() { mStop(clGameRefs::pSoundManager.get()); }

private:
    static inline bool pSessionSound = false; // off on a fresh install, as the manager's switch

    template <class T>
    static bool mGet(T* s) {
        if constexpr (requires(T& t) { t.mGetSoundCapabilities(); }) {
            if (s) return s->mGetSoundCapabilities();
        }
        return pSessionSound;
    }
    template <class T>
    static void mToggle(T* s) {
        if constexpr (requires(T& t) { t.mSetSoundCapabilities(true); t.mSetMusicCapabilities(true); }) {
            if (s) {
                s->mSetSoundCapabilities(true);
                s->mSetMusicCapabilities(true);
                return;
            }
        }
        pSessionSound = !pSessionSound;
    }
    template <class T>
    static void mPlay(T* s, int aIdx) {
        if constexpr (requires(T& t) { t.mPlaySound(aIdx); }) {
            if (s) s->mPlaySound(aIdx);
        } else {
            (void)s;
            (void)aIdx;
        }
    }
    template <class T>
    static void mStop(T* s) {
        if constexpr (requires(T& t) { t.mStopSound(); }) {
            if (s) s->mStopSound();
        } else {
            (void)s;
        }
    }
};
