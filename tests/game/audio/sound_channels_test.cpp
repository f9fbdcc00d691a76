// Music on channel 0, sounds on the channels after it: play ids, the pool, switches, stopping.
#include "sound_world.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"

namespace {

// Starts each test with music and sounds switched on, because requests of a switched-off kind are
// ignored.
class SoundChannels : public SoundWorld {
protected:
    void SetUp() override {
        makeManager();
        sound->mSetCapabilities(true, true, false);
    }
};

TEST_F(SoundChannels, TheTemplateGivesAMusicChannelAndSoundChannels) {
    EXPECT_GE(sound->pAudio.size(), 3u);
    for (const auto& c : sound->pAudio) {
        // -1 marks a channel that holds no play; real ids start at 1.
        EXPECT_EQ(c.pID, -1);
        EXPECT_TRUE(c.pSource);
        EXPECT_FALSE(c.pSpatial.pEnabled);
    }
    EXPECT_EQ(sound->gameObject().name(), "SoundManager");
}

TEST_F(SoundChannels, PlayIdsCountUpFromOneAndAreNeverReused) {
    std::int32_t id = 0;
    sound->mPlaySound(3, false, id);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(sound->pAudio[1].pID, 1);
    sound->mPlaySound(4, true, id);
    EXPECT_EQ(id, 2);
    // The sound's index comes first, the play id second. Freeing channel 1 does not free its
    // number: the next play there gets 3, not 1.
    sound->mStopSound(3, 1);
    EXPECT_EQ(sound->pAudio[1].pID, -1);
    sound->mPlaySound(3, false, id);
    EXPECT_EQ(id, 3) << "the freed channel gets a new id";
    EXPECT_EQ(sound->pAudio[1].pID, 3);
    sound->mStopSound();
    sound->mPlaySound(5, false, id);
    EXPECT_EQ(id, 4);
    // pSoundID holds the last id handed out, and stopping everything does not set it back.
    EXPECT_EQ(sound->pSoundID, 4);
}

TEST_F(SoundChannels, RequestsThatAreIgnored) {
    // No request returns 99 here, so a refused one must be seen to write -1.
    std::int32_t id = 99;
    struct Case {
        const char* what;
        std::int32_t idx;
        bool soundOn;
    } cases[] = {
        {"negative index", -1, true}, {"index past the list", 17, true}, {"sounds switched off", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sound->mSetSoundCapabilities(c.soundOn, false);
        sound->mPlaySound(c.idx, false, id);
        EXPECT_EQ(id, -1);
        for (std::size_t i = 1; i < sound->pAudio.size(); ++i)
            EXPECT_FALSE(channel(i).isPlaying());
    }
    EXPECT_EQ(sound->pSoundID, 0);
    sound->mPlaySound("no such sound");
    EXPECT_EQ(sound->pSoundID, 0);
    EXPECT_FLOAT_EQ(sound->mGetSoundLength(2), 0.0f) << "switched off";

    sound->mSetMusicCapabilities(false, false);
    sound->mPlayMusic(0, true, 0, 1.0f);
    EXPECT_FALSE(sound->mIsMusicPlaying());
    sound->mSetMusicCapabilities(true, false);
    // Music is on again, yet index 2 and the name below it fit no music, so channel 0 does not
    // even get a clip.
    sound->mPlayMusic(2, true, 0, 1.0f);
    sound->mPlayMusic("99_None", true, 0);
    EXPECT_FALSE(sound->mIsMusicPlaying());
    EXPECT_FALSE(channel(0).clip());
}

TEST_F(SoundChannels, AFullPoolRefusesAndLeavesTheRunningSoundsAlone) {
    std::vector<std::int32_t> ids;
    // One sound per channel fills the pool; the ids are kept to show later that no running sound
    // was replaced.
    for (std::size_t i = 0; i < soundChannels(); ++i) {
        std::int32_t id = 0;
        sound->mPlaySound(static_cast<std::int32_t>(i), true, id);
        ids.push_back(id);
    }
    eng::ScopedLogCapture log;
    std::int32_t id = 0;
    sound->mPlaySound(16, false, id);
    EXPECT_EQ(id, -1);
    sound->mPlaySound(16);
    EXPECT_EQ(log->count("SoundManager: Need More AudioSource!!!"), 2u) << "once per request";
    for (std::size_t i = 1; i < sound->pAudio.size(); ++i) {
        EXPECT_TRUE(channel(i).isPlaying());
        EXPECT_EQ(sound->pAudio[i].pID, ids[i - 1]);
    }
    EXPECT_FALSE(sound->mIsSoundPlaying(16));
}

TEST_F(SoundChannels, TheFirstIdleChannelIsTakenAndAPausedOneCountsAsIdle) {
    // The sounds take channels 1, 2 and 3, so the pause opens a gap in the middle.
    for (std::int32_t s : {0, 1, 2})
        sound->mPlaySound(s, true);
    channel(2).pause();
    sound->mPlaySound(7);
    EXPECT_EQ(channel(2).clip()->name(), "07_S");
    EXPECT_TRUE(channel(2).isPlaying());
    EXPECT_FLOAT_EQ(channel(2).time(), 0.0f) << "starts from the beginning";
    // Channel 2 is busy again, so the search goes past 1, 2 and 3 to channel 4.
    sound->mPlaySound(8);
    EXPECT_EQ(channel(4).clip()->name(), "08_S");
}

TEST_F(SoundChannels, TheVolumeAsAPercentageOfTheStoredOne) {
    sound->mSetSoundVolume(0.8f);
    struct Case {
        float percent, volume;
    } cases[] = {{150, 0.8f}, {100, 0.8f}, {50, 0.4f}, {0, 0}, {-5, 0}};
    // The percentage is held between 0 and 100 before it scales the stored 0.8: 150 counts as 100
    // and gives 0.8, 50 gives 0.4, -5 counts as 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        // Emptying the pool puts each case on channel 1 again.
        sound->mStopSound();
        sound->mPlaySound(1, 0.0f, c.percent);
        EXPECT_NEAR(channel(1).volume(), c.volume, 1e-6f);
        EXPECT_TRUE(channel(1).isPlaying());
    }
}

TEST_F(SoundChannels, ADelayedSoundWaitsThenPlays) {
    sound->mPlaySound(2, 0.5f);
    EXPECT_TRUE(sound->mIsSoundPlaying(2)) << "waiting counts as playing";
    // The delay ends at 0.5 s and the clip at 1.5 s; the three waits end before the first, between
    // the two, and after the second.
    frames(16);
    EXPECT_FLOAT_EQ(channel(1).time(), 0.0f);
    frames(24);
    EXPECT_GT(channel(1).time(), 0.1f);
    frames(64);
    EXPECT_FALSE(sound->mIsSoundPlaying(2)) << "a one-second clip has ended";
}

TEST_F(SoundChannels, StoppingBySoundStopsOnlyTheLowestChannel) {
    std::int32_t first = 0, second = 0;
    sound->mPlaySound(5, true, first);
    sound->mPlaySound(5, true, second);
    // Without an id the search stops at the first channel with sound 5, so the second copy plays
    // on and its id still finds it.
    sound->mStopSound(5);
    EXPECT_FALSE(channel(1).clip());
    EXPECT_EQ(sound->pAudio[1].pID, -1);
    EXPECT_TRUE(channel(2).isPlaying());
    EXPECT_TRUE(sound->mIsSoundPlaying(5, second));
    EXPECT_FALSE(sound->mIsSoundPlaying(5, first));
    sound->mStopSound(-1);
    EXPECT_TRUE(channel(2).isPlaying()) << "a negative index does nothing";
    sound->mStopSound(0, second);
    EXPECT_FALSE(channel(2).clip()) << "the id finds the channel whatever the index";
}

TEST_F(SoundChannels, StopAllAndResetClearTheChannels) {
    sound->mPlayMusic(0, true, 0, 1.0f);
    sound->mPlaySound(1, true);
    sound->mPlaySound(2, true);
    // The first argument clears the music, the second the sounds.
    sound->mReset(false, true);
    EXPECT_TRUE(sound->mIsMusicPlaying()) << "the music goes on";
    EXPECT_FALSE(channel(1).clip());
    // Clearing all sounds leaves 0, while stopping a single one leaves -1; neither can be a play
    // id, as those start at 1.
    EXPECT_EQ(sound->pAudio[1].pID, 0);
    sound->mPlaySound(1, true);
    sound->mStopSound();
    EXPECT_EQ(sound->pAudio[1].pID, 0);
    EXPECT_FALSE(channel(1).isPlaying());
    sound->mReset(true, false);
    EXPECT_FALSE(sound->mIsMusicPlaying());
    EXPECT_FALSE(channel(0).clip());
    EXPECT_FLOAT_EQ(sound->mGetMusicVolume(), 0.0f) << "no clip, no volume";
}

TEST_F(SoundChannels, MusicIsMatchedByName) {
    sound->mPlayMusic("01_Game", false, 500);
    EXPECT_TRUE(sound->mIsMusicPlaying("01_Game"));
    EXPECT_FALSE(sound->mIsMusicPlaying("00_Default"));
    // 500 samples give 0.5 s, so the clip holds 1000 samples a second.
    EXPECT_NEAR(sound->mGetMusicPlayingTime(), 0.5f, 1e-4f) << "starts at the given sample";
    sound->mStopMusic("00_Default");
    EXPECT_TRUE(sound->mIsMusicPlaying());
    sound->mSetMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(sound->mGetMusicVolume(), 0.5f);
    // The volume passed here replaces the 0.5 set just before.
    sound->mPlayMusic(0, true, 0, 1.0f);
    EXPECT_TRUE(sound->mIsMusicPlaying("00_Default")) << "a new music replaces the old";
    EXPECT_FLOAT_EQ(sound->mGetMusicVolume(), 1.0f);
    EXPECT_TRUE(channel(0).loop());
    sound->mStopMusic("00_Default");
    EXPECT_FALSE(sound->mIsMusicPlaying());
}

TEST_F(SoundChannels, AudioButtonOnTheMainScreen) {
    sound->mSetCapabilities(false, false, true);
    sound->mPlaySound(2, true);
    EXPECT_FALSE(channel(1).isPlaying());
    // Switching on: the click plays; switching off: everything stops.
    sound->mSetSoundCapabilities(true);
    sound->mSetMusicCapabilities(true);
    sound->mPlaySound(0);
    EXPECT_TRUE(sound->mIsSoundPlaying(0));
    sound->mPlaySound(2, true);
    sound->mSetSoundCapabilities(true);
    sound->mSetMusicCapabilities(true);
    EXPECT_TRUE(sound->mIsSoundPlaying(2)) << "a switch change alone stops nothing";
    // The switches do not silence running sounds, so a caller that wants silence has to stop the
    // sounds as well.
    sound->mStopSound();
    EXPECT_FALSE(sound->mIsSoundPlaying(2));
}

TEST_F(SoundChannels, VolumesForAllSoundsAndForOneSound) {
    sound->mPlaySound(3, true);
    sound->mPlaySound(4, true);
    // This reaches every sound channel, idle ones too, and becomes the ceiling for single sounds:
    // asking for 0.9 below yields min(0.9, 0.6) = 0.6, while 0.2 is taken as it is.
    sound->mSetSoundVolume(0.6f);
    for (std::size_t i = 1; i < sound->pAudio.size(); ++i)
        EXPECT_FLOAT_EQ(channel(i).volume(), 0.6f);
    sound->mSetSoundVolume(3, 0.9f);
    EXPECT_FLOAT_EQ(channel(1).volume(), 0.6f) << "never above the stored volume";
    sound->mSetSoundVolume(3, 0.2f);
    EXPECT_FLOAT_EQ(channel(1).volume(), 0.2f);
    EXPECT_FLOAT_EQ(channel(2).volume(), 0.6f);
    // The length is found through a channel holding the sound, so sound 9, which was not played,
    // gives 0.
    EXPECT_FLOAT_EQ(sound->mGetSoundLength(3), 1.0f);
    EXPECT_FLOAT_EQ(sound->mGetSoundLength(9), 0.0f) << "not on any channel";
}

// A placed sound is heard from where its object is on screen; an unplaced one from the middle.
TEST_F(SoundChannels, APlacedSoundIsPannedByWhereItIsOnScreen) {
    eng::GameObject* thing = eng::scene().createObject("Thing");
    // Sound 1 keeps channel 1 for the rest of the test, which is why the places below are heard on
    // channel 2.
    sound->mPlaySound(1, clSoundManager::stSpatial(false, 0, &thing->transform(), {}));
    EXPECT_FLOAT_EQ(channel(1).panStereo(), 0.0f) << "no camera: the middle";
    eng::GameObject* eye = eng::scene().createObject("Camera");
    eye->setTag("MainCamera");
    eye->addComponent<eng::Camera>();
    eye->transform().setPosition(eng::Vec3(0, 0, -10));
    // Pans of -2 and 2 are markers that only name a side. At x = 300 the object is far off screen
    // and the pan stops at cPAN_REACH; z = -20 is behind the camera at z = -10, which gives the
    // middle.
    const struct {
        float x, z;
        float pan; // -2: somewhere left of the middle, 2: right
    } places[] = {{0, 0, 0},
                  {-3, 0, -2},
                  {3, 0, 2},
                  {300, 0, clSoundManager::cPAN_REACH},
                  {-300, 0, -clSoundManager::cPAN_REACH},
                  {3, -20, 0}};
    for (const auto& p : places) {
        thing->transform().setPosition(eng::Vec3(p.x, 0, p.z));
        sound->mPlaySound(2, clSoundManager::stSpatial(false, 0, &thing->transform(), {}));
        const float pan = channel(2).panStereo();
        if (p.pan == -2)
            EXPECT_LT(pan, -0.1f) << p.x;
        else if (p.pan == 2)
            EXPECT_GT(pan, 0.1f) << p.x;
        else
            EXPECT_FLOAT_EQ(pan, p.pan) << p.x << " " << p.z;
        // Freeing channel 2 lets the next place use it again.
        sound->mStopSound(2);
    }
    sound->mPlaySound(3);
    EXPECT_FLOAT_EQ(channel(2).panStereo(), 0.0f) << "an unplaced sound on a channel a placed one had";
}

} // namespace
