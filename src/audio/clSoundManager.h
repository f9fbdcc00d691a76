#pragma once
// Music and sound channels. Until the clips and the audio device come in, loading takes its
// three steps without clips and the music calls only remember what was asked.
#include <cstdint>

#include "engine/core/object.h"

class clSoundManager : public eng::Component {
public:
    static constexpr std::int32_t cLOAD_AUDIO_STEP_COUNT = 3;

    std::int32_t pLoadStep = 0;

    // One load step per call; true once all three have run.
    bool mLoadAudio() {
        if (pLoadStep < cLOAD_AUDIO_STEP_COUNT) ++pLoadStep;
        return pLoadStep >= cLOAD_AUDIO_STEP_COUNT;
    }
    bool mIsMusicPlaying() const { return pMusicPlaying; }
    void mPlayMusic(std::int32_t aIdx, bool aLoop, std::int32_t aTimeSamples, float aVolume) {
        (void)aLoop;
        (void)aTimeSamples;
        (void)aVolume;
        pMusicPlaying = aIdx >= 0;
        ++pMusicStarts;
    }
    void mReset(bool aMusic, bool aSound) {
        (void)aSound;
        if (aMusic) pMusicPlaying = false;
    }

    // How often the music was started from the beginning.
    std::int32_t pMusicStarts = 0;

private:
    bool pMusicPlaying = false;
};
