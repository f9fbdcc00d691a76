// Creation, loading, the settings file and the switches.
#include "audio/clSoundManager.h"

#include <filesystem>
#include <vector>

#include "audio/clAudioTypes.h"
#include "audio/clSoundFile.h"
#include "engine/audio/audio_source.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "util/clAuxFunctions.h"

// The channels follow the order of the AudioSource components on this object, and mSource and
// mClip address them by that index, so reordering the components changes which channel is which.
void clSoundManager::awake() {
    pAudio.clear();
    for (eng::AudioSource* s : gameObject().getComponents<eng::AudioSource>()) {
        stAudioSource channel;
        channel.pSource = eng::Ref<eng::AudioSource>(s);
        pAudio.push_back(std::move(channel));
    }
    pFilePath = clAuxFunctions::mGetApplicationSavePath() + clSoundManagerDefs::cSOUND_DATA_FILENAME;
    // These defaults hold until mInitiate reads the settings file, or writes them out as the first
    // one.
    pCapabilities = clSoundManagerDefs::stCapabilities(false, 1.0f);
}

// Does one step per call, so the caller repeats it until it answers true. From step 0, the first
// call loads the music and the second the sounds, both answering false; step 2 runs mInitiate,
// raises the step to 3 and answers true.
bool clSoundManager::mLoadAudio() {
    if (pLoadStep >= cLOAD_AUDIO_STEP_COUNT) return true;
    switch (pLoadStep) {
    case 0:
        pMusicList = eng::AudioClip::loadFolder("Audio/Musics");
        break;
    case 1:
        pSoundList = eng::AudioClip::loadFolder("Audio/Sounds");
        break;
    default:
        mInitiate();
        break;
    }
    ++pLoadStep;
    return pLoadStep > 2;
}

void clSoundManager::mInitiate() {
    // Clears away what an interrupted save may have left beside the file.
    eng::removeStaleTemporary(pFilePath);
    std::error_code ec;
    // symlink_status does not follow links, so a link with a missing target still counts as
    // present and is not overwritten with defaults.
    if (std::filesystem::exists(std::filesystem::symlink_status(pFilePath, ec)))
        mLoadData();
    else
        mSaveData();
}

bool clSoundManager::mLoadData() {
    std::vector<std::uint8_t> bytes;
    std::string error;
    // A failed decode can still have changed something: a file of one byte sets the music switch,
    // leaves the sound switch as it was and ends here with false.
    if (!eng::readFileLimited(pFilePath, clSoundFile::cFILE_LIMIT, bytes, error) ||
        !clSoundFile::mDecode(bytes, pCapabilities, error)) {
        eng::logLine("clSoundManager::mLoadData -> Exception: " + error);
        return false;
    }
    return true;
}

bool clSoundManager::mSaveData() {
    // The order must match what clSoundFile::mDecode reads, music first: music on and sound off is
    // written as 1, 0.
    const unsigned char bytes[2] = {static_cast<unsigned char>(pCapabilities.pMusic.pCanPlay ? 1 : 0),
                                    static_cast<unsigned char>(pCapabilities.pSound.pCanPlay ? 1 : 0)};
    std::string error;
    if (!eng::writeFileReplacing(pFilePath, bytes, sizeof bytes, error)) {
        clAuxFunctions::mLogSaveFailure("clSoundManager::mSaveData -> Exception: " + error);
        return false;
    }
    return true;
}

void clSoundManager::mSetCapabilities(bool aCanPlayMusic, bool aCanPlaySound, bool aSaveData) {
    pCapabilities.pMusic.pCanPlay = aCanPlayMusic;
    pCapabilities.pSound.pCanPlay = aCanPlaySound;
    // Without aSaveData the switches change in memory only, and the file keeps the old values.
    if (aSaveData) mSaveData();
}

// With a single argument the call toggles, and the argument says whether to save: passing true
// flips the music switch and saves it, it does not turn music on.
void clSoundManager::mSetMusicCapabilities(bool aSaveData) {
    mSetMusicCapabilities(!pCapabilities.pMusic.pCanPlay, aSaveData);
}

void clSoundManager::mSetMusicCapabilities(bool aCanPlayMusic, bool aSaveData) {
    pCapabilities.pMusic.pCanPlay = aCanPlayMusic;
    if (aSaveData) mSaveData();
}

// The single argument means saving here too, not the new state of the sound switch.
void clSoundManager::mSetSoundCapabilities(bool aSaveData) {
    mSetSoundCapabilities(!pCapabilities.pSound.pCanPlay, aSaveData);
}

void clSoundManager::mSetSoundCapabilities(bool aCanPlaySound, bool aSaveData) {
    pCapabilities.pSound.pCanPlay = aCanPlaySound;
    if (aSaveData) mSaveData();
}

void clSoundManager::mPause(bool aPause) {
    pPaused = aPause;
    mPauseMusic(aPause);
    mPauseSound(aPause);
}

// An index past the last channel gives null, so callers such as mClip and mUnload need only one
// null check.
eng::AudioSource* clSoundManager::mSource(std::size_t aIdx) const {
    return aIdx < pAudio.size() ? pAudio[aIdx].pSource.get() : nullptr;
}

eng::AudioClip* clSoundManager::mClip(std::size_t aIdx) const {
    eng::AudioSource* s = mSource(aIdx);
    return s ? s->clip().get() : nullptr;
}

void clSoundManager::mUnload(std::size_t aIdx) {
    if (eng::AudioSource* s = mSource(aIdx)) {
        // Playback stops before the clip is taken away, so the source is not left playing a clip
        // it no longer holds.
        s->stop();
        s->setClip(nullptr);
    }
}

// Ties the message names to their handlers; the strings must match what senders use.
void clAudioTypes::mSoundManager() {
    eng::MessageTable::of<clSoundManager>()
        .add("UMSG_PAUSE_SOUND", &clSoundManager::UMSG_PAUSE_SOUND)
        .add("UMSG_RESUME_SOUND", &clSoundManager::UMSG_RESUME_SOUND);
}
