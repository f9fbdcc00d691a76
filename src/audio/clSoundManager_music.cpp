// The music channel (channel 0) and its volume; a music clip is matched by its name.
#include "audio/clSoundManager.h"

#include "engine/audio/audio_source.h"

// The volume is stored even when there is no channel 0 yet, and mPlayMusic by name starts later
// tracks at the stored value.
void clSoundManager::mSetMusicVolume(float aVolume) {
    pCapabilities.pMusic.pVolume = aVolume;
    if (eng::AudioSource* s = mSource(0)) s->setVolume(aVolume);
}

// Here aIdx is a channel number, not a place in pMusicList, and the stored music volume stays as
// it was.
void clSoundManager::mSetMusicVolume(std::int32_t aIdx, float aVolume) {
    if (aIdx < 0) return;
    if (eng::AudioSource* s = mSource(static_cast<std::size_t>(aIdx))) s->setVolume(aVolume);
}

// Reads the channel's present volume, so a running fade shows in it; without a clip the result is
// 0, whatever volume is stored.
float clSoundManager::mGetMusicVolume() const {
    return mClip(0) ? mSource(0)->volume() : 0.0f;
}

void clSoundManager::mSetPitchMusic(float aValue) {
    if (mIsMusicPlaying()) mSource(0)->setPitch(aValue);
}

void clSoundManager::mPlayMusic(std::int32_t aIdx, bool aLoop, std::int32_t aTimeSamples, float aVolume) {
    if (aIdx < 0 || static_cast<std::size_t>(aIdx) >= pMusicList.size() || !pCapabilities.pMusic.pCanPlay)
        return;
    eng::AudioSource* s = mSource(0);
    if (!s) return;
    // A playing track is let go of first; a paused one does not count as playing and is dealt with
    // by the stop below.
    if (mIsMusicPlaying()) mUnload(0);
    pAudio[0].pPaused = false;
    s->stop(); // a paused channel starts over rather than resuming
    s->setClip(pMusicList[static_cast<std::size_t>(aIdx)]);
    s->setLoop(aLoop);
    s->setVolume(aVolume);
    s->setTimeSamples(aTimeSamples);
    s->play();
    // While the whole manager is paused, the new track is held at once. This must follow play(),
    // because mPauseMusic marks a channel for resuming only if it is playing.
    if (pPaused) mPauseMusic(true);
}

void clSoundManager::mPlayMusic(std::string_view aName, bool aLoop, std::int32_t aTimeSamples) {
    std::int32_t idx = mGetMusicIndexByName(aName);
    if (idx >= 0) mPlayMusic(idx, aLoop, aTimeSamples, pCapabilities.pMusic.pVolume);
}

void clSoundManager::mStopMusic(std::string_view aName) {
    if (eng::AudioClip* c = mClip(0); c && c->name() == aName) mUnload(0);
}

void clSoundManager::mStopMusic() {
    if (mClip(0)) mUnload(0);
}

void clSoundManager::mPauseMusic(std::string_view aName, bool aPause) {
    eng::AudioClip* c = mClip(0);
    if (!c || c->name() != aName) return;
    eng::AudioSource* s = mSource(0);
    stAudioSource& channel = pAudio[0];
    if (aPause) {
        if (s->isPlaying()) {
            // Only a channel that was playing gets the mark, so a resume leaves alone a track that
            // had already ended.
            channel.pPaused = true;
            s->pause();
        }
    } else if (channel.pPaused) {
        channel.pPaused = false;
        s->unPause();
    }
}

void clSoundManager::mPauseMusic(bool aPause) {
    if (eng::AudioClip* c = mClip(0)) mPauseMusic(c->name(), aPause);
}

bool clSoundManager::mIsMusicPlaying() const {
    return mClip(0) && mSource(0)->isPlaying();
}

bool clSoundManager::mIsMusicPlaying(std::string_view aName) const {
    return mIsMusicPlaying() && mClip(0)->name() == aName;
}

float clSoundManager::mGetMusicPlayingTime() const {
    return mIsMusicPlaying() ? mSource(0)->time() : 0.0f;
}

// The match is exact and the first one wins; -1 tells the caller that there is none.
std::int32_t clSoundManager::mGetMusicIndexByName(std::string_view aName) const {
    for (std::size_t i = 0; i < pMusicList.size(); ++i)
        if (pMusicList[i] && pMusicList[i]->name() == aName) return static_cast<std::int32_t>(i);
    return -1;
}
