// What changes over time: fades, distance volume, and pausing when the window loses focus.
#include "sound_world.h"

namespace {

using stSpatial = clSoundManager::stSpatial;
using enFade = clSoundManager::enFade;

// Starts each test with a manager whose two switches are on but not saved, so the tests can play
// at once.
class SoundTiming : public SoundWorld {
protected:
    void SetUp() override {
        // Clips of 30 s outlast the frames run by these tests, so a channel that falls silent was
        // stopped and did not simply reach its end.
        makeManager(17, 30.0f);
        sound->mSetCapabilities(true, true, false);
    }
    // Being a power of two, it adds up without rounding, so a frame reaches the end of a fade
    // period exactly and never falls just short of it.
    static constexpr float cStep = 0.125f; // one frame per fade step; exact in binary
};

TEST_F(SoundTiming, AFadeInRisesOneStepPerPeriodUntilFull) {
    // Starts at volume 0 and adds 0.25 per period, so four frames of one period each reach 1.
    sound->mPlaySound(2, true, 0.0f, enFade::In, cStep, 0.25f);
    EXPECT_FLOAT_EQ(channel(1).volume(), 0.0f);
    for (float expected : {0.25f, 0.5f, 0.75f, 1.0f}) {
        frame(cStep);
        EXPECT_FLOAT_EQ(channel(1).volume(), expected);
    }
    // A fade still running would overwrite this value during the next three frames.
    channel(1).setVolume(0.5f);
    frames(3, cStep);
    EXPECT_FLOAT_EQ(channel(1).volume(), 0.5f) << "the fade has ended";
}

TEST_F(SoundTiming, AFadeOutStopsAndUnloadsOnItsLastStep) {
    sound->mPlaySound(2, true, 1.0f, enFade::Out, cStep, 0.25f);
    for (float expected : {0.75f, 0.5f, 0.25f}) {
        frame(cStep);
        EXPECT_FLOAT_EQ(channel(1).volume(), expected);
        EXPECT_TRUE(channel(1).isPlaying());
    }
    // The fourth step takes 0.25 down to 0, and in that same step the channel stops and gives up
    // its clip, which leaves it free for another sound.
    frame(cStep);
    EXPECT_FALSE(channel(1).isPlaying());
    EXPECT_FALSE(channel(1).clip());
}

TEST_F(SoundTiming, FadesOnTheMusicAndOnEveryChannelOfASound) {
    // The music has channel 0 to itself, so the three sounds below take channels 1, 2 and 3 in the
    // order they are played.
    sound->mPlayMusic(0, true, 0, 0.0f);
    sound->mSetFadeIn(0, cStep, 0.5f);
    sound->mPlaySound(4, true);
    sound->mPlaySound(4, true);
    sound->mPlaySound(5, true);
    // The fade is addressed by clip index: both channels playing clip 4 fade, while channel 3,
    // playing clip 5, keeps its volume.
    sound->mSetFadeOut(4, cStep, 0.5f);
    frame(cStep);
    EXPECT_FLOAT_EQ(sound->mGetMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(channel(1).volume(), 0.5f);
    EXPECT_FLOAT_EQ(channel(2).volume(), 0.5f);
    EXPECT_FLOAT_EQ(channel(3).volume(), 1.0f);
    frame(cStep);
    EXPECT_FLOAT_EQ(sound->mGetMusicVolume(), 1.0f);
    EXPECT_FALSE(channel(1).clip());
    EXPECT_FALSE(channel(2).clip());
    EXPECT_TRUE(sound->mIsSoundPlaying(5));
}

TEST_F(SoundTiming, AFadeOutActsOnASoundStillWaitingToStart) {
    sound->mPlaySound(1, 0.25f, 50.0f);
    sound->mSetFadeOut(1, cStep, 0.5f); // waiting counts as playing, so the fade starts
    frame(cStep);
    EXPECT_FLOAT_EQ(channel(1).volume(), 0.0f);
    frame(cStep);
    EXPECT_FALSE(channel(1).clip());
}

TEST_F(SoundTiming, DistanceVolumeFromTheCentrePoint) {
    sound->mSetSoundVolume(0.5f);
    const std::array<float, 4> reach{10, 20, 40, 80}; // +x, -z side, -x, +z side
    const eng::Vec3 c = sound->cAUDIO_CENTER_POSITION;
    // The node's parity picks the axis, 0 and 2 for x, 1 and 3 for z, and the sign of the offset
    // picks the reach. The volume is the sound volume times (1 - distance / reach): at -10 on x
    // the reach is 40, so 0.5 * (1 - 10/40) = 0.375. At +10 the reach is 10 even with node 2,
    // which gives 0.
    struct Case {
        const char* what;
        eng::Vec3 at;
        int node;
        float volume;
    } cases[] = {
        {"at the centre", c, 0, 0.5f},
        {"at the centre, along z", c, 3, 0.5f},
        {"half the reach beyond on x", c + eng::Vec3(5, 0, 0), 0, 0.25f},
        {"a quarter before on x", c + eng::Vec3(-10, 0, 0), 2, 0.375f},
        {"at the reach", c + eng::Vec3(10, 0, 0), 2, 0.0f},
        {"farther", c + eng::Vec3(-100, 0, 0), 0, 0.0f},
        {"half towards -z", c + eng::Vec3(0, 0, -10), 1, 0.25f},
        {"a quarter towards +z", c + eng::Vec3(0, 0, 20), 1, 0.375f},
        {"height is not measured", c + eng::Vec3(0, 50, 0), 0, 0.5f},
        {"another node index", c, 4, 0.0f},
        {"a negative node index", c, -1, 0.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_NEAR(sound->mGetSoundVolumeByDistance(k.at, k.node, reach), k.volume, 1e-6f);
    }
    // At the centre with no reach the ratio would be 0/0; the result has to be a plain 0.
    EXPECT_FLOAT_EQ(sound->mGetSoundVolumeByDistance(c, 0, {0, 0, 0, 0}), 0.0f) << "no reach, no sound";
}

TEST_F(SoundTiming, ALoopingSoundFollowsItsObjectAndAOneShotIsPlacedOnce) {
    eng::GameObject* boat = eng::scene().createObject("Boat");
    boat->transform().setPosition(sound->cAUDIO_CENTER_POSITION);
    stSpatial spatial(true, 0, &boat->transform(), {10, 10, 10, 10});
    // Filled in by the play call and handed back to mStopSound, to say which playing instance of
    // the clip is meant.
    std::int32_t looping = 0;
    sound->mPlaySound(7, true, spatial, looping);
    sound->mPlaySound(8, spatial);
    EXPECT_FLOAT_EQ(channel(1).volume(), 1.0f);
    boat->transform().setPosition(sound->cAUDIO_CENTER_POSITION + eng::Vec3(5, 0, 0));
    frame(cStep);
    EXPECT_FLOAT_EQ(channel(1).volume(), 0.5f);
    // The one-shot was started at the centre but gets its distance volume on the first frame,
    // after the boat has moved 5 of 10, hence 0.5.
    EXPECT_FLOAT_EQ(channel(2).volume(), 0.5f);
    boat->transform().setPosition(sound->cAUDIO_CENTER_POSITION + eng::Vec3(8, 0, 0));
    frame(cStep);
    EXPECT_NEAR(channel(1).volume(), 0.2f, 1e-6f);
    EXPECT_FLOAT_EQ(channel(2).volume(), 0.5f) << "updated once only";

    sound->mStopSound(7, looping);
    // Stopping must also end the following. Clip 9 reuses this channel next and would otherwise be
    // pulled to the boat's volume of 0.2.
    EXPECT_FALSE(sound->pAudio[1].pSpatial.pEnabled);
    std::int32_t next = 0;
    sound->mPlaySound(9, true, next);
    channel(1).setVolume(0.9f);
    frame(cStep);
    EXPECT_FLOAT_EQ(channel(1).volume(), 0.9f) << "a replaced sound is left alone";

    // Channels 1 and 2 are still busy with clips 9 and 8, so this one lands on channel 3.
    sound->mPlaySound(10, true, spatial, looping);
    eng::destroy(boat);
    frame(cStep);
    EXPECT_TRUE(channel(3).isPlaying()) << "its object gone, the sound plays on at its last volume";
}

TEST_F(SoundTiming, PauseAndResumeByMessage) {
    sound->mPlayMusic(0, true, 0, 1.0f);
    sound->mPlaySound(3, true);
    sound->mPlaySound(4, true);
    // The manager has to remember which channels it paused itself; resuming every paused channel
    // would wrongly start this one.
    channel(2).pause(); // paused by someone else: not resumed by the manager
    // Eight frames of 1/64 s put the sounds at 0.125 s, which is how the check for more than 0.1
    // after resuming tells continuing from restarting.
    frames(8);
    EXPECT_TRUE(sound->gameObject().sendMessage("UMSG_PAUSE_SOUND"));
    EXPECT_TRUE(sound->pPaused);
    EXPECT_FALSE(sound->mIsMusicPlaying());
    EXPECT_FALSE(channel(1).isPlaying());
    const float at = channel(1).time();
    frames(8);
    EXPECT_FLOAT_EQ(channel(1).time(), at) << "a paused sound keeps its place";

    sound->mPlayMusic(1, true, 0, 1.0f);
    EXPECT_TRUE(channel(0).isPaused()) << "a music started while paused waits";
    EXPECT_TRUE(sound->gameObject().sendMessage("UMSG_RESUME_SOUND"));
    EXPECT_FALSE(sound->pPaused);
    EXPECT_TRUE(sound->mIsMusicPlaying("01_Game"));
    EXPECT_TRUE(channel(1).isPlaying());
    EXPECT_GT(channel(1).time(), 0.1f) << "sounds continue where they were";
    EXPECT_FALSE(channel(2).isPlaying());
}

TEST_F(SoundTiming, PausingTheMusicAlone) {
    sound->mPlayMusic(0, true, 0, 1.0f);
    frames(16);
    sound->mPauseMusic("01_Game", true);
    EXPECT_TRUE(sound->mIsMusicPlaying()) << "another name does nothing";
    sound->mPauseMusic("00_Default", true);
    EXPECT_FALSE(sound->mIsMusicPlaying());
    frames(16);
    sound->mPauseMusic(false);
    EXPECT_TRUE(sound->mIsMusicPlaying());
    // Only the first 16 frames of 1/64 s count, giving 0.25 s; the 16 run while paused add
    // nothing.
    EXPECT_NEAR(sound->mGetMusicPlayingTime(), 0.25f, 1e-4f) << "continues from where it was paused";
    sound->mSetPitchMusic(2.0f);
    EXPECT_FLOAT_EQ(channel(0).pitch(), 2.0f);
}

} // namespace
