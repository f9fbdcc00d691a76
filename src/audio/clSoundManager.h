#pragma once
// The game's music and sound effects: a fixed pool of channels from the template (channel 0
// plays the music, the rest play sounds), the clips of the "Musics" and "Sounds" folders, play
// ids, timed fades, distance volume and the player's two audio switches in "sound.dat".
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/clSoundManagerDefs.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/messages.h"
#include "engine/core/object.h"
#include "engine/core/scheduler.h"

namespace eng {
class AudioSource;
}

class clSoundManager : public eng::Component {
public:
    enum class enFade { Null = 0, In = 1, Out = 2 };

    // A sound placed at an object: panned by where the object is on screen, and with pEnabled
    // its volume follows the object's distance from the centre point.
    struct stSpatial {
        bool pEnabled = false;
        // 0 or 2 measure along x, 1 or 3 along z.
        std::int32_t pNodeIdx = 0;
        // The object whose world position is measured; none means no distance volume.
        eng::Ref<eng::GameObject> pTransform;
        // Reach per side: [0] x at or beyond the centre, [2] x before it, [1] z at most the
        // centre's, [3] z beyond it.
        std::array<float, 4> pDistance{};

        stSpatial() = default;
        stSpatial(bool aEnabled, std::int32_t aNodeIdx, eng::Transform* aTransform,
                  std::array<float, 4> aDistance)
            : pEnabled(aEnabled), pNodeIdx(aNodeIdx), pDistance(aDistance) {
            if (aTransform) pTransform = eng::Ref<eng::GameObject>(&aTransform->gameObject());
        }
    };

    struct stAudioSource {
        std::int32_t pID = -1; // play id of the sound on the channel
        bool pPaused = false;  // paused by a pause request, to be played again on resume
        stSpatial pSpatial;
        eng::Ref<eng::AudioSource> pSource;
    };

    static constexpr std::int32_t cLOAD_AUDIO_STEP_COUNT = 3;
    const eng::Vec3 cAUDIO_CENTER_POSITION{20.0f, 0.0f, -4.0f};

    std::int32_t pSoundID = 0;
    std::string pFilePath;
    clSoundManagerDefs::stCapabilities pCapabilities{false, 1.0f};
    std::vector<stAudioSource> pAudio;
    std::vector<std::shared_ptr<eng::AudioClip>> pMusicList;
    std::vector<std::shared_ptr<eng::AudioClip>> pSoundList;
    std::int32_t pLoadStep = 0;
    bool pPaused = false;

    void awake() override;
    ENG_MESSAGE_TABLE(clSoundManager)

    // Loading and settings.
    bool mLoadAudio();
    bool mLoadData();
    bool mSaveData();

    // Switches and volumes. A switch change only decides whether later play requests are honoured.
    void mSetCapabilities(bool aCanPlayMusic, bool aCanPlaySound, bool aSaveData);
    void mSetMusicCapabilities(bool aSaveData);
    void mSetMusicCapabilities(bool aCanPlayMusic, bool aSaveData);
    bool mGetMusicCapabilities() const { return pCapabilities.pMusic.pCanPlay; }
    void mSetSoundCapabilities(bool aSaveData);
    void mSetSoundCapabilities(bool aCanPlaySound, bool aSaveData);
    bool mGetSoundCapabilities() const { return pCapabilities.pSound.pCanPlay; }
    void mSetMusicVolume(float aVolume);
    void mSetMusicVolume(std::int32_t aIdx, float aVolume);
    float mGetMusicVolume() const;
    void mSetPitchMusic(float aValue);
    void mSetSoundVolume(float aVolume);
    void mSetSoundVolume(std::int32_t aIdx, float aVolume);

    // Music, always on channel 0.
    void mPlayMusic(std::int32_t aIdx, bool aLoop, std::int32_t aTimeSamples, float aVolume);
    void mPlayMusic(std::string_view aName, bool aLoop, std::int32_t aTimeSamples);
    void mStopMusic(std::string_view aName);
    void mStopMusic();
    void mPauseMusic(std::string_view aName, bool aPause);
    void mPauseMusic(bool aPause);
    bool mIsMusicPlaying() const;
    bool mIsMusicPlaying(std::string_view aName) const;
    float mGetMusicPlayingTime() const;

    // Sounds, on channels 1 and up. The forms with aSoundID store the play id there (-1 when
    // the sound did not start).
    void mPlaySound(std::int32_t aIdx);
    void mPlaySound(std::int32_t aIdx, const stSpatial& aSpatial);
    void mPlaySound(std::int32_t aIdx, bool aLoop);
    void mPlaySound(std::int32_t aIdx, bool aLoop, float aPitch);
    void mPlaySound(std::int32_t aIdx, bool aLoop, const stSpatial& aSpatial);
    void mPlaySound(std::int32_t aIdx, bool aLoop, float aPitch, const stSpatial& aSpatial,
                    std::int32_t& aSoundID);
    void mPlaySound(std::int32_t aIdx, float aDelay);
    // aVolume is a percentage of the stored sound volume.
    void mPlaySound(std::int32_t aIdx, float aDelay, float aVolume);
    void mPlaySound(std::string_view aName);
    void mPlaySound(std::int32_t aIdx, bool aLoop, std::int32_t& aSoundID);
    void mPlaySound(std::int32_t aIdx, bool aLoop, const stSpatial& aSpatial, std::int32_t& aSoundID);
    void mPlaySound(std::int32_t aIdx, bool aLoop, float aVolume, enFade aFade, float aFadeFrequency,
                    float aFadeAmount);

    void mStopSound(std::int32_t aIdx);
    void mStopSound(std::int32_t aIdx, std::int32_t aSoundID);
    void mStopSound();
    void mPauseSound(bool aPause);
    void mPause(bool aPause);
    void UMSG_PAUSE_SOUND() { mPause(true); }
    void UMSG_RESUME_SOUND() { mPause(false); }
    bool mIsSoundPlaying(std::int32_t aIdx) const;
    bool mIsSoundPlaying(std::int32_t aIdx, std::int32_t aSoundID) const;
    float mGetSoundLength(std::int32_t aIdx) const;
    void mSetFadeIn(std::int32_t aIdx, float aFrequency, float aAmount);
    void mSetFadeOut(std::int32_t aIdx, float aFrequency, float aAmount);
    void mReset(bool aMusic, bool aSound);

    float mGetSoundVolumeByDistance(const eng::Vec3& aPosition, std::int32_t aNodeIdx,
                                    const std::array<float, 4>& aDistance) const;
    // Where a sound at aPosition is heard, by where it is in the main camera's view: from
    // -cPAN_REACH at the left edge to cPAN_REACH at the right, the middle without a camera.
    static constexpr float cPAN_REACH = 0.7f;
    static float mGetPanByPosition(const eng::Vec3& aPosition);

private:
    void mInitiate();
    std::int32_t mPlaySound(std::int32_t aIdx, bool aLoop, float aDelay, float aVolume, float aPitch,
                            const stSpatial& aSpatial, enFade aFade, float aFadeFrequency, float aFadeAmount);
    void mStopSound(std::string_view aName, std::int32_t aSoundID);
    std::int32_t mGetMusicIndexByName(std::string_view aName) const;
    std::int32_t mGetSoundIndexByName(std::string_view aName) const;

    eng::AudioSource* mSource(std::size_t aIdx) const;
    // The clip channel aIdx holds, or none.
    eng::AudioClip* mClip(std::size_t aIdx) const;
    bool mHoldsSound(std::size_t aChannel, std::int32_t aSound) const;
    // Stops the channel and lets go of its clip.
    void mUnload(std::size_t aIdx);

    eng::Routine mFadeIn(std::size_t aIdx, float aFrequency, float aAmount);
    eng::Routine mFadeOut(std::size_t aIdx, float aFrequency, float aAmount);
    eng::Routine mVolume2D(std::size_t aIdx, std::int32_t aSoundID, bool aLoop, float aFrequency);
};
