// Sound channels (1 and up): starting, stopping, pausing, fades and distance volume.
#include "audio/clSoundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"

namespace {
using stSpatial = clSoundManager::stSpatial;
using enFade = clSoundManager::enFade;
// Shared by the overloads without a place: no object means a centred pan, and the distance volume
// is off.
const stSpatial cNO_SPATIAL{};
constexpr float cVOLUME_2D_FREQUENCY = 0.01f; // seconds between distance updates
} // namespace

// Becomes the base for later sounds and also overwrites the present volume of each sound channel,
// faded ones included. A looping sound with distance volume works out its own again at its next
// update.
void clSoundManager::mSetSoundVolume(float aVolume) {
    pCapabilities.pSound.pVolume = aVolume;
    for (std::size_t i = 1; i < pAudio.size(); ++i)
        if (eng::AudioSource* s = mSource(i)) s->setVolume(aVolume);
}

// Works on each channel that holds sound aIdx and leaves the stored volume alone. That stored
// volume is the ceiling: with 0.5 stored, a request for 0.8 is dropped, not lowered to 0.5.
void clSoundManager::mSetSoundVolume(std::int32_t aIdx, float aVolume) {
    if (aVolume > pCapabilities.pSound.pVolume) return;
    for (std::size_t i = 1; i < pAudio.size(); ++i)
        if (mHoldsSound(i, aIdx)) mSource(i)->setVolume(aVolume);
}

// ---- starting ----------------------------------------------------------------------------

std::int32_t clSoundManager::mPlaySound(std::int32_t aIdx, bool aLoop, float aDelay, float aVolume,
                                        float aPitch, const stSpatial& aSpatial, enFade aFade,
                                        float aFadeFrequency, float aFadeAmount) {
    // All the public overloads end up here, so this one check covers the switch and the index,
    // including the -1 of a name that was not found.
    if (aIdx < 0 || !pCapabilities.pSound.pCanPlay || static_cast<std::size_t>(aIdx) >= pSoundList.size())
        return -1;
    // Channel 0 belongs to the music, so 0 can stand for "none found" and also keeps the loop
    // going until the first free channel turns up.
    std::size_t idx = 0;
    for (std::size_t i = 1; i < pAudio.size() && idx == 0; ++i)
        if (eng::AudioSource* s = mSource(i); s && !s->isPlaying()) idx = i; // a paused channel is free too
    if (idx == 0) {
        eng::logLine("SoundManager: Need More AudioSource!!!");
        return -1;
    }
    stAudioSource& channel = pAudio[idx];
    // A fresh id cuts ties with the channel's former sound: an mVolume2D routine still waiting for
    // the old id sees the difference at its next step and ends. Counting up before use makes the
    // first id 1 when pSoundID starts at 0.
    channel.pID = ++pSoundID;
    channel.pPaused = false;
    channel.pSpatial = aSpatial;

    eng::AudioSource* s = channel.pSource.get();
    // The channel may hold a paused sound; stopping it first makes the new clip start from its
    // beginning.
    s->stop();
    s->setClip(pSoundList[static_cast<std::size_t>(aIdx)]);
    s->setLoop(aLoop);
    s->setVolume(aVolume);
    s->setPitch(aPitch);
    eng::GameObject* place = aSpatial.pTransform.get();
    s->setPanStereo(place ? mGetPanByPosition(place->transform().position()) : 0.0f);
    // The pan needs only an object, while the distance volume also needs pEnabled. When both are
    // there, the distance volume replaces aVolume.
    if (eng::GameObject* target = aSpatial.pEnabled ? place : nullptr) {
        s->setVolume(
            mGetSoundVolumeByDistance(target->transform().position(), aSpatial.pNodeIdx, aSpatial.pDistance));
        // The routine waits before its first update, which is why volume and pan are already set
        // here. It gets the play id so that it can tell when the channel has moved on to another
        // sound.
        eng::scheduler().start(this, mVolume2D(idx, channel.pID, aLoop, cVOLUME_2D_FREQUENCY));
    }
    // Fades start only with a sound that plays at once; with a delay, aFade is not used.
    if (aDelay > 0) {
        s->playDelayed(aDelay);
    } else {
        s->play();
        if (aFade == enFade::Out)
            eng::scheduler().start(this, mFadeOut(idx, aFadeFrequency, aFadeAmount));
        else if (aFade == enFade::In)
            eng::scheduler().start(this, mFadeIn(idx, aFadeFrequency, aFadeAmount));
    }
    return channel.pID;
}

void clSoundManager::mPlaySound(std::int32_t aIdx) {
    mPlaySound(aIdx, false, 0.0f, pCapabilities.pSound.pVolume, 1.0f, cNO_SPATIAL, enFade::Null, 0.0f, 0.0f);
}

void clSoundManager::mPlaySound(std::int32_t aIdx, const stSpatial& aSpatial) {
    mPlaySound(aIdx, false, 0.0f, pCapabilities.pSound.pVolume, 1.0f, aSpatial, enFade::Null, 0.0f, 0.0f);
}

void clSoundManager::mPlaySound(std::int32_t aIdx, bool aLoop) {
    mPlaySound(aIdx, aLoop, 0.0f, pCapabilities.pSound.pVolume, 1.0f, cNO_SPATIAL, enFade::Null, 0.0f, 0.0f);
}

void clSoundManager::mPlaySound(std::int32_t aIdx, bool aLoop, float aPitch) {
    mPlaySound(aIdx, aLoop, 0.0f, pCapabilities.pSound.pVolume, aPitch, cNO_SPATIAL, enFade::Null, 0.0f,
               0.0f);
}

void clSoundManager::mPlaySound(std::int32_t aIdx, bool aLoop, const stSpatial& aSpatial) {
    mPlaySound(aIdx, aLoop, 0.0f, pCapabilities.pSound.pVolume, 1.0f, aSpatial, enFade::Null, 0.0f, 0.0f);
}

void clSoundManager::mPlaySound(std::int32_t aIdx, bool aLoop, float aPitch, const stSpatial& aSpatial,
                                std::int32_t& aSoundID) {
    aSoundID = mPlaySound(aIdx, aLoop, 0.0f, pCapabilities.pSound.pVolume, aPitch, aSpatial, enFade::Null,
                          0.0f, 0.0f);
}

// The type of the second argument picks the overload: a float is a delay in starting, a bool is
// the loop flag. In the same way, (index, bool, float) sets the pitch, while (index, float, float)
// sets delay and volume.
void clSoundManager::mPlaySound(std::int32_t aIdx, float aDelay) {
    mPlaySound(aIdx, false, aDelay, pCapabilities.pSound.pVolume, 1.0f, cNO_SPATIAL, enFade::Null, 0.0f,
               0.0f);
}

void clSoundManager::mPlaySound(std::int32_t aIdx, float aDelay, float aVolume) {
    // Limits the percentage to 0..100 before scaling. With 0.8 stored, 50 gives 50 * 0.8 / 100 =
    // 0.4, and 150 counts as 100 and gives 0.8. A NaN fails the test for more than 0 and ends up
    // silent.
    float percent = std::clamp(aVolume, 0.0f, 100.0f);
    float volume = percent > 0 ? percent * pCapabilities.pSound.pVolume / 100.0f : 0.0f;
    mPlaySound(aIdx, false, aDelay, volume, 1.0f, cNO_SPATIAL, enFade::Null, 0.0f, 0.0f);
}

// An unknown name becomes index -1, which the play method turns down without a sound.
void clSoundManager::mPlaySound(std::string_view aName) {
    mPlaySound(mGetSoundIndexByName(aName));
}

void clSoundManager::mPlaySound(std::int32_t aIdx, bool aLoop, std::int32_t& aSoundID) {
    aSoundID = mPlaySound(aIdx, aLoop, 0.0f, pCapabilities.pSound.pVolume, 1.0f, cNO_SPATIAL, enFade::Null,
                          0.0f, 0.0f);
}

void clSoundManager::mPlaySound(std::int32_t aIdx, bool aLoop, const stSpatial& aSpatial,
                                std::int32_t& aSoundID) {
    aSoundID =
        mPlaySound(aIdx, aLoop, 0.0f, pCapabilities.pSound.pVolume, 1.0f, aSpatial, enFade::Null, 0.0f, 0.0f);
}

void clSoundManager::mPlaySound(std::int32_t aIdx, bool aLoop, float aVolume, enFade aFade,
                                float aFadeFrequency, float aFadeAmount) {
    // Unlike the percentage form, this one hands aVolume on as it is, without scaling it by the
    // stored sound volume.
    mPlaySound(aIdx, aLoop, 0.0f, aVolume, 1.0f, cNO_SPATIAL, aFade, aFadeFrequency, aFadeAmount);
}

// ---- stopping, pausing, queries ----------------------------------------------------------

bool clSoundManager::mHoldsSound(std::size_t aChannel, std::int32_t aSound) const {
    // The range check comes first because the index is used on pSoundList below. Clips are
    // compared by name, so two list entries with the same name count as the same sound.
    if (aSound < 0 || static_cast<std::size_t>(aSound) >= pSoundList.size()) return false;
    eng::AudioClip* c = mClip(aChannel);
    return c && c->name() == pSoundList[static_cast<std::size_t>(aSound)]->name();
}

// The id -1 asks for a match by name, which stops the first channel holding the clip; further
// channels with the same clip play on.
void clSoundManager::mStopSound(std::int32_t aIdx) {
    if (aIdx < 0 || static_cast<std::size_t>(aIdx) >= pSoundList.size()) return;
    mStopSound(pSoundList[static_cast<std::size_t>(aIdx)]->name(), -1);
}

// A play id of 0 or more is enough by itself, so an index outside the list still reaches the
// channel. With a negative id and such an index, the empty name matches nothing and no channel is
// stopped.
void clSoundManager::mStopSound(std::int32_t aIdx, std::int32_t aSoundID) {
    bool known = aIdx >= 0 && static_cast<std::size_t>(aIdx) < pSoundList.size();
    mStopSound(known ? std::string_view(pSoundList[static_cast<std::size_t>(aIdx)]->name())
                     : std::string_view(),
               aSoundID);
}

// A play id picks the channel; without one (negative) the clip name does.
void clSoundManager::mStopSound(std::string_view aName, std::int32_t aSoundID) {
    for (std::size_t i = 1; i < pAudio.size(); ++i) {
        eng::AudioClip* c = mClip(i);
        // Skips channels without a clip, then tests either the id or the name, never both. With id
        // 7 only the channel whose pID is 7 passes, whatever clip it holds.
        if (!c || (aSoundID >= 0 ? pAudio[i].pID != aSoundID : aName.empty() || c->name() != aName)) continue;
        // Clearing the id and the spatial data makes a waiting mVolume2D routine end at its next
        // step and drops the reference to the followed object.
        pAudio[i].pID = -1;
        pAudio[i].pSpatial = stSpatial{};
        mUnload(i);
        return;
    }
}

// Empties each sound channel that holds a clip, paused ones included, where the forms with an
// index stop at the first match. The music on channel 0 is not touched.
void clSoundManager::mStopSound() {
    for (std::size_t i = 1; i < pAudio.size(); ++i) {
        if (!mClip(i)) continue;
        pAudio[i].pID = 0;
        pAudio[i].pSpatial = stSpatial{};
        pAudio[i].pPaused = false;
        mUnload(i);
    }
}

void clSoundManager::mPauseSound(bool aPause) {
    for (std::size_t i = 1; i < pAudio.size(); ++i) {
        if (!mClip(i)) continue;
        eng::AudioSource* s = mSource(i);
        if (aPause) {
            if (s->isPlaying()) {
                // Marks only channels that were playing, so the resume branch wakes just those and
                // not sounds that had already finished.
                pAudio[i].pPaused = true;
                s->pause();
            }
        } else if (pAudio[i].pPaused) {
            pAudio[i].pPaused = false;
            s->unPause();
        }
    }
}

bool clSoundManager::mIsSoundPlaying(std::int32_t aIdx) const {
    for (std::size_t i = 1; i < pAudio.size(); ++i)
        if (mHoldsSound(i, aIdx)) return mSource(i)->isPlaying();
    return false;
}

// The play id tells apart channels that hold the same clip; once the channel has been given to a
// newer sound, the old id no longer matches and the answer is false.
bool clSoundManager::mIsSoundPlaying(std::int32_t aIdx, std::int32_t aSoundID) const {
    for (std::size_t i = 1; i < pAudio.size(); ++i)
        if (mHoldsSound(i, aIdx) && pAudio[i].pID == aSoundID) return mSource(i)->isPlaying();
    return false;
}

// The length is read from a channel that holds the clip, not from pSoundList, so a sound that is
// on no channel gives 0, as does a switched-off sound setting.
float clSoundManager::mGetSoundLength(std::int32_t aIdx) const {
    if (aIdx < 0 || static_cast<std::size_t>(aIdx) >= pSoundList.size() || !pCapabilities.pSound.pCanPlay)
        return 0;
    for (std::size_t i = 1; i < pAudio.size(); ++i)
        if (mHoldsSound(i, aIdx)) return mClip(i)->length();
    return 0;
}

void clSoundManager::mReset(bool aMusic, bool aSound) {
    // Channels without a clip are passed over. Switches and stored volumes stay as they are; only
    // ids, pause marks and clips go.
    auto reset = [this](std::size_t i) {
        if (!mClip(i)) return;
        pAudio[i].pID = 0;
        pAudio[i].pPaused = false;
        mUnload(i);
    };
    if (aMusic) reset(0);
    if (aSound)
        for (std::size_t i = 1; i < pAudio.size(); ++i)
            reset(i);
}

std::int32_t clSoundManager::mGetSoundIndexByName(std::string_view aName) const {
    for (std::size_t i = 0; i < pSoundList.size(); ++i)
        if (pSoundList[i] && pSoundList[i]->name() == aName) return static_cast<std::int32_t>(i);
    return -1;
}

// ---- fades and distance volume -----------------------------------------------------------

// Index 0 fades the music; any other index fades every playing channel of that sound.
void clSoundManager::mSetFadeIn(std::int32_t aIdx, float aFrequency, float aAmount) {
    // The list index 0 is taken by the music here, so the loop below is reached only with other
    // indexes.
    if (aIdx == 0) {
        if (mIsMusicPlaying()) eng::scheduler().start(this, mFadeIn(0, aFrequency, aAmount));
        return;
    }
    // Each matching channel gets a routine of its own, so copies of one sound fade independently
    // from their own present volumes.
    for (std::size_t i = 1; i < pAudio.size(); ++i)
        if (mHoldsSound(i, aIdx) && mSource(i)->isPlaying())
            eng::scheduler().start(this, mFadeIn(i, aFrequency, aAmount));
}

void clSoundManager::mSetFadeOut(std::int32_t aIdx, float aFrequency, float aAmount) {
    if (aIdx == 0) {
        if (mIsMusicPlaying()) eng::scheduler().start(this, mFadeOut(0, aFrequency, aAmount));
        return;
    }
    for (std::size_t i = 1; i < pAudio.size(); ++i)
        if (mHoldsSound(i, aIdx) && mSource(i)->isPlaying())
            eng::scheduler().start(this, mFadeOut(i, aFrequency, aAmount));
}

// Audio runs on real time, so fades go on while the game's time scale is 0. A fade acts on
// whatever clip the channel holds when its step comes.
eng::Routine clSoundManager::mFadeIn(std::size_t aIdx, float aFrequency, float aAmount) {
    // Waits first, then adds aAmount, up to full volume 1 and not to the stored volume. From 0
    // with steps of 0.25 it ends after the fourth step. The test is written as "not below 1" so
    // that a NaN volume ends the loop too. With an aAmount of 0 it would run until the channel
    // loses its clip.
    for (;;) {
        co_await eng::realtimeSeconds(aFrequency);
        if (!mClip(aIdx)) co_return;
        eng::AudioSource* s = mSource(aIdx);
        s->setVolume(s->volume() + aAmount);
        if (!(s->volume() < 1.0f)) co_return;
    }
}

eng::Routine clSoundManager::mFadeOut(std::size_t aIdx, float aFrequency, float aAmount) {
    for (;;) {
        co_await eng::realtimeSeconds(aFrequency);
        if (!mClip(aIdx)) co_return;
        eng::AudioSource* s = mSource(aIdx);
        s->setVolume(s->volume() - aAmount);
        // Reaching silence also frees the channel: from 1.0 with steps of 0.25, the fourth step
        // gives 0 and the clip is let go. The negated test makes a NaN volume end here as well.
        if (!(s->volume() > 0.0f)) {
            mUnload(aIdx);
            co_return;
        }
    }
}

// Follows the sound's object while the channel still plays the same sound; a sound that does
// not loop is placed once.
eng::Routine clSoundManager::mVolume2D(std::size_t aIdx, std::int32_t aSoundID, bool aLoop,
                                       float aFrequency) {
    for (;;) {
        co_await eng::realtimeSeconds(aFrequency);
        // The list may have changed during the wait, so the index is checked and the channel
        // looked up again on each round; a reference kept across the wait could dangle.
        if (aIdx >= pAudio.size()) co_return;
        const stAudioSource& channel = pAudio[aIdx];
        eng::GameObject* target = channel.pSpatial.pTransform.get();
        if (channel.pID != aSoundID || !mClip(aIdx) || !mSource(aIdx)->isPlaying() ||
            !channel.pSpatial.pEnabled || !target)
            co_return;
        const eng::Vec3 at = target->transform().position();
        mSource(aIdx)->setVolume(
            mGetSoundVolumeByDistance(at, channel.pSpatial.pNodeIdx, channel.pSpatial.pDistance));
        mSource(aIdx)->setPanStereo(mGetPanByPosition(at));
        if (!aLoop) co_return;
    }
}

// Falls in a straight line from the full stored volume at the centre to 0 at the reach of that
// side. With node 0, x = 25 and a reach of 10 beyond the centre's 20, a is 100 - 5 * 100 / 10 =
// 50, and a stored volume of 0.8 gives 0.4. At x = 30 or further it is silent. A node index
// outside 0..3 leaves a at 0, so it is silent too.
float clSoundManager::mGetSoundVolumeByDistance(const eng::Vec3& aPosition, std::int32_t aNodeIdx,
                                                const std::array<float, 4>& aDistance) const {
    const eng::Vec3& c = cAUDIO_CENTER_POSITION;
    float a = 0;
    if (aNodeIdx == 0 || aNodeIdx == 2)
        a = 100.0f -
            std::fabs(aPosition.x - c.x) * 100.0f / (aPosition.x >= c.x ? aDistance[0] : aDistance[2]);
    else if (aNodeIdx == 1 || aNodeIdx == 3)
        a = 100.0f -
            std::fabs(aPosition.z - c.z) * 100.0f / (aPosition.z <= c.z ? aDistance[1] : aDistance[3]);
    // A reach of 0 divides by zero: exactly at the centre that is 0 / 0, a NaN turned into 0 here,
    // and away from it minus infinity, which the clamp brings to 0.
    a = std::isnan(a) ? 0.0f : std::clamp(a, 0.0f, 100.0f);
    return a > 0 ? a * pCapabilities.pSound.pVolume / 100.0f : 0.0f;
}

float clSoundManager::mGetPanByPosition(const eng::Vec3& aPosition) {
    const eng::Camera* camera = eng::Camera::main();
    if (!camera || !(camera->pixelWidth() > 0)) return 0.0f;
    const eng::Vec3 onScreen = camera->worldToScreenPoint(aPosition);
    if (!(onScreen.z > 0)) return 0.0f; // behind the camera: no side to tell
    const eng::Rect r = camera->pixelRect();
    // Maps the view's left edge to -1 and its right edge to 1, then scales by cPAN_REACH. In a
    // view 800 wide starting at 0, x = 600 gives 0.5 and a pan of 0.35. Points outside the view
    // stay at the nearer edge's pan.
    const float across = (onScreen.x - r.x) / r.width * 2.0f - 1.0f;
    return std::isnan(across) ? 0.0f : std::clamp(across, -1.0f, 1.0f) * cPAN_REACH;
}
