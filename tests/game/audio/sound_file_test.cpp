// Loading the clips and the audio switches file "sound.dat".
#include "sound_world.h"

#include "engine/core/log.h"
#include "shared/clGameDefs.h"

#include <sys/stat.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The parent folders are made first because an output stream does not create them. Opening
// truncates, so each call replaces the whole file rather than adding to it.
void writeBytes(const std::filesystem::path& p, const Bytes& b) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// A short silent 16-bit mono WAV.
void writeWav(const std::filesystem::path& p) {
    // One frame is one 2-byte sample here, so 100 frames make 200 bytes of data, 12.5 ms at 8000
    // Hz.
    const std::uint32_t frames = 100;
    Bytes b;
    // Writes the low byte first, as WAV requires, whatever the byte order of the host: 8000
    // (0x1F40) goes out as 40 1F 00 00.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        for (int i = 0; i < 2; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size counts what follows this field: 36 more header bytes plus 200 of samples gives
    // 236, in a file of 244.
    u32(36 + frames * 2);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    // Bytes per second, 8000 frames of 2 bytes. It has to agree with the rate before it and the
    // frame size after it.
    u32(16000);
    u16(2);
    u16(16);
    tag("data");
    u32(frames * 2);
    b.resize(b.size() + frames * 2, 0);
    writeBytes(p, b);
}

class SoundFile : public SoundWorld {};

// Each mLoadAudio call performs one step and returns true only once the last is done. The clips
// are written out of name order, so the expected order has to come from sorting and not from
// creation.
TEST_F(SoundFile, ThreeLoadStepsTakeTheFoldersInNameOrderThenTheSwitches) {
    for (const char* n : {"01_Game", "00_Default"})
        writeWav(folder / "data" / "audio" / "Musics" / (std::string(n) + ".wav"));
    for (const char* n : {"02_Hit", "00_ClickTap", "01_JumpMotion"})
        writeWav(folder / "data" / "audio" / "Sounds" / (std::string(n) + ".wav"));
    // Made straight from the template, because makeManager fills the lists itself and marks
    // loading as complete, which would leave mLoadAudio nothing to do.
    clSoundManager* s = eng::instantiate("Managers/SoundManager")->getComponent<clSoundManager>();
    ASSERT_GE(s->pAudio.size(), 2u) << "one music and at least one sound channel";

    EXPECT_FALSE(s->mLoadAudio());
    ASSERT_EQ(s->pMusicList.size(), 2u);
    EXPECT_EQ(s->pMusicList[clGameDefs::cMUSIC_DEFAULT]->name(), "00_Default");
    EXPECT_EQ(s->pMusicList[1]->name(), "01_Game");
    EXPECT_FALSE(s->mLoadAudio());
    ASSERT_EQ(s->pSoundList.size(), 3u);
    EXPECT_EQ(s->pSoundList[0]->name(), "00_ClickTap");
    EXPECT_EQ(s->pSoundList[2]->name(), "02_Hit");
    // The first two steps deal with clips only; the switches file must not appear before the
    // third.
    EXPECT_FALSE(std::filesystem::exists(soundFile()));
    EXPECT_TRUE(s->mLoadAudio());
    EXPECT_EQ(fileBytes(soundFile()), (Bytes{0, 0})) << "a fresh install starts silent";
    EXPECT_TRUE(s->mLoadAudio()) << "later calls do nothing";
    EXPECT_EQ(s->pLoadStep, clSoundManager::cLOAD_AUDIO_STEP_COUNT);
}

// A file that is too short makes mLoadData return false, yet the bytes it does hold still count:
// {1} turns the music on and leaves the sound as it was. Bytes after the second are ignored.
TEST_F(SoundFile, WhatTheSwitchesReadFromTheFile) {
    struct Case {
        const char* what;
        Bytes bytes;
        bool music, sound, ok;
    } cases[] = {
        {"both on", {1, 1}, true, true, true},
        {"both off", {0, 0}, false, false, true},
        {"any non-zero byte is on", {0, 7}, false, true, true},
        {"one byte: the music switch only", {1}, true, false, false},
        {"empty", {}, false, false, false},
        {"longer: the first two bytes", {1, 0, 1}, true, false, true},
    };
    makeManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(soundFile(), c.bytes);
        // Both switches go back to off before each case; otherwise "empty" would still see the
        // music switched on by the one-byte case before it.
        sound->pCapabilities = clSoundManagerDefs::stCapabilities(false, 1.0f);
        eng::ScopedLogCapture log;
        EXPECT_EQ(sound->mLoadData(), c.ok);
        EXPECT_EQ(sound->mGetMusicCapabilities(), c.music);
        EXPECT_EQ(sound->mGetSoundCapabilities(), c.sound);
        EXPECT_EQ(log->count("clSoundManager::mLoadData -> Exception: "), c.ok ? 0u : 1u);
    }
}

// A bad file costs its missing switches but not the loading: mLoadAudio must still return true,
// since callers loop until it does.
TEST_F(SoundFile, ATruncatedFileStillLetsLoadingFinish) {
    writeBytes(soundFile(), {1});
    makeManager();
    // Skips the music and sound steps, so the next call is the one that reads the switches.
    sound->pLoadStep = 2;
    eng::ScopedLogCapture log;
    EXPECT_TRUE(sound->mLoadAudio());
    EXPECT_TRUE(sound->mGetMusicCapabilities());
    EXPECT_FALSE(sound->mGetSoundCapabilities());
    EXPECT_TRUE(log->contains("clSoundManager::mLoadData -> Exception: "));
    EXPECT_EQ(fileBytes(soundFile()), Bytes{1}) << "reading never rewrites the file";
}

TEST_F(SoundFile, SwitchChangesSaveOnlyWhenAskedAndRoundTrip) {
    makeManager();
    // With one argument the call inverts the switch and the argument says whether to save. Here
    // the sound goes from off to on and no file is written.
    sound->mSetSoundCapabilities(false);
    EXPECT_TRUE(sound->mGetSoundCapabilities());
    EXPECT_FALSE(std::filesystem::exists(soundFile()));
    // With two arguments the first is the new value and the second asks for the save.
    sound->mSetSoundCapabilities(false, true);
    EXPECT_EQ(fileBytes(soundFile()), (Bytes{0, 0}));
    // The audio button: both inverted, each saved.
    sound->mSetSoundCapabilities(true);
    // The sound was inverted and saved just before, giving {0, 1}; inverting the music as well
    // gives {1, 1}.
    sound->mSetMusicCapabilities(true);
    EXPECT_EQ(fileBytes(soundFile()), (Bytes{1, 1}));
    sound->mSetCapabilities(true, false, true);
    EXPECT_EQ(fileBytes(soundFile()), (Bytes{1, 0}));
    sound->mSetMusicCapabilities(false, true);
    EXPECT_EQ(fileBytes(soundFile()), (Bytes{0, 0}));
    // Leaves {0, 1} on disk. The two bytes differ, so a reader that swapped them would be caught
    // by the second manager below.
    sound->mSetCapabilities(false, true, true);

    clSoundManager* again = eng::instantiate("Managers/SoundManager")->getComponent<clSoundManager>();
    EXPECT_FALSE(again->mGetSoundCapabilities()) << "off until the file is read";
    again->pLoadStep = 2;
    EXPECT_TRUE(again->mLoadAudio());
    EXPECT_FALSE(again->mGetMusicCapabilities());
    EXPECT_TRUE(again->mGetSoundCapabilities());
    EXPECT_FLOAT_EQ(again->pCapabilities.pMusic.pVolume, 1.0f) << "volumes are never stored";
}

TEST_F(SoundFile, AFailedSaveKeepsTheOldFile) {
    makeManager();
    sound->mSetCapabilities(true, true, true);
    // A folder occupying the temporary name makes the save fail before sound.dat is replaced,
    // which is why the old {1, 1} is still there afterwards.
    std::filesystem::create_directory(soundFile().string() + ".tmp"); // nothing can be written there
    eng::ScopedLogCapture log;
    // The last argument is false, so this changes the switches in memory only and leaves the
    // failing save to the explicit mSaveData call.
    sound->mSetCapabilities(false, false, false);
    EXPECT_FALSE(sound->mSaveData());
    EXPECT_TRUE(log->contains("clSoundManager::mSaveData -> Exception: "));
    EXPECT_EQ(fileBytes(soundFile()), (Bytes{1, 1}));
    EXPECT_FALSE(sound->mGetSoundCapabilities()) << "the switch itself still changes";
}

TEST_F(SoundFile, AnUnreadableFileIsLoggedAndLeavesTheSwitches) {
    makeManager();
    std::filesystem::create_directories(soundFile()); // a folder where the file should be
    // A mixed pair, set without saving. Unlike a short file, which applies the bytes it has, an
    // unreadable one must leave both switches exactly as they were.
    sound->mSetCapabilities(true, false, false);
    eng::ScopedLogCapture log;
    EXPECT_FALSE(sound->mLoadData());
    EXPECT_TRUE(log->contains("clSoundManager::mLoadData -> Exception: "));
    EXPECT_TRUE(sound->mGetMusicCapabilities());
    EXPECT_FALSE(sound->mGetSoundCapabilities());
}

} // namespace

namespace {

// The clips the build generated, as the boot loader loads them.
TEST_F(SoundFile, TheBuiltClipsLoadUnderTheGamesIndices) {
    // Replaces the data root chosen by the fixture with the built data; the save folder stays the
    // test's own temporary one.
    eng::Resources::setDataRoot(TOLLIMERE_DATA_DIR);
    // Without this file the last load step would leave both switches off, the state of a fresh
    // install.
    writeBytes(soundFile(), {1, 1});
    clSoundManager* s = eng::instantiate("Managers/SoundManager")->getComponent<clSoundManager>();
    while (!s->mLoadAudio()) {
    }
    ASSERT_EQ(s->pMusicList.size(), 2u);
    ASSERT_EQ(s->pSoundList.size(), 17u);
    // The clips are numbered from 00 without gaps and sorted by name, so the list index equals the
    // prefix: index 12 is "12_Win". A clip added or dropped in the middle would shift all later
    // ones.
    EXPECT_EQ(s->pSoundList[clGameDefs::cSOUND_WIN]->name(), "12_Win");
    EXPECT_EQ(s->pSoundList[clGameDefs::cSOUND_NEW_JUMP]->name(), "16_NewJump");
    s->mPlayMusic(clGameDefs::cMUSIC_DEFAULT, true, 0, 1.0f);
    EXPECT_TRUE(s->mIsMusicPlaying("00_Default"));
    s->mPlaySound(clGameDefs::cSOUND_POINT);
    s->mPlaySound(clGameDefs::cSOUND_WIN);
    EXPECT_TRUE(s->mIsSoundPlaying(clGameDefs::cSOUND_WIN));
    EXPECT_GT(s->mGetSoundLength(clGameDefs::cSOUND_WIN), 0.0f);
}

// The file must be refused before its contents are read: a pipe without a writer would block and
// /dev/zero never ends, so a regression may show up as a hang instead of a failed check.
TEST_F(SoundFile, APipeADeviceOrAHugeFileIsRefusedUnread) {
    makeManager();
    struct Case {
        const char* what;
        void (*make)(const std::filesystem::path& file);
    };
    const Case cases[] = {
        {"a pipe", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        {"a link to an endless device",
         [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); }},
        {"a megabyte", [](const std::filesystem::path& f) { writeBytes(f, Bytes(1 << 20, 1)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case, since mkfifo and create_symlink both fail on an existing path.
        // For the link, remove_all deletes the link itself and not the device.
        std::filesystem::remove_all(soundFile());
        c.make(soundFile());
        sound->pCapabilities = clSoundManagerDefs::stCapabilities(false, 1.0f);
        eng::ScopedLogCapture log;
        EXPECT_FALSE(sound->mLoadData());
        EXPECT_TRUE(log->contains("clSoundManager::mLoadData -> Exception: "));
        // The large file is filled with ones, so using even its first byte would turn the music on
        // and fail here.
        EXPECT_FALSE(sound->mGetMusicCapabilities());
    }
}

} // namespace
