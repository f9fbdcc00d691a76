/*
 * Drives the decoder by hand with clock times, then the player through whole frames. A decoder
 * test calls start, asks take for the picture due at each time and reads state and error
 * afterwards, so a bad path shows as a failed take followed by a reason. The player tests share a
 * fixture whose world holds a camera, a sprite and a player, and they judge playback by the
 * sprite's texture, the counters and the log.
 */
#include <gtest/gtest.h>

#include <future>

#include "clip_fixture.h"
#include "engine/app/frame_loop.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/video/video_decoder.h"
#include "engine/video/video_player.h"

namespace {

using State = eng::VideoDecoder::State;

TEST(VideoDecoder, DecodesTheClipAtItsOwnRateAndLoopsOnWithGrowingTimes) {
    ASSERT_FALSE(sampleClip().empty());
    eng::VideoDecoder d;
    d.start(sampleClip(), true);
    eng::VideoFrame f;
    // Starting below zero lets the first picture, at time 0, pass the strict comparison, which
    // then fails on a repeated picture or on times that start over when the clip loops.
    double last = -1;
    int pictures = 0;
    // One second of clip at 24 pictures a second, taken two and a half times over.
    for (int i = 0; i < 60; ++i) {
        const double clock = i / 24.0;
        ASSERT_TRUE(d.take(clock, f, true)) << clock;
        EXPECT_GT(f.time, last);
        last = f.time;
        ++pictures;
    }
    EXPECT_NEAR(d.frameRate(), 24.0, 1e-6);
    EXPECT_EQ(f.width, 320);
    EXPECT_EQ(f.height, 240);
    EXPECT_EQ(f.rgba.size(), 320u * 240u * 4u);
    EXPECT_EQ(pictures, 60);
    // The sixtieth picture has index 59, so its time is 59 / 24, about 2.458 s, although the clip
    // lasts one second: loops add to the time.
    EXPECT_NEAR(last, 59.0 / 24, 1e-6);
    EXPECT_EQ(d.state(), State::Playing);
    EXPECT_LE(d.queued(), eng::VideoDecoder::cQUEUE);
    d.stop();
}

TEST(VideoDecoder, WithoutLoopingItEnds) {
    eng::VideoDecoder d;
    d.start(sampleClip(), false);
    eng::VideoFrame f;
    int pictures = 0;
    // Seventy-two steps cover three seconds of clock; the one-second clip fills 24 of them and the
    // other 48 must return false.
    for (int i = 0; i < 72; ++i)
        pictures += d.take(i / 24.0, f, true) ? 1 : 0;
    EXPECT_EQ(pictures, 24);
    EXPECT_EQ(d.state(), State::Ended);
}

TEST(VideoDecoder, FilesThatCannotBePlayedFailWithTheirReason) {
    const struct {
        std::string path;
        const char* errorHas;
    } cases[] = {{"/nonexistent/clip.mp4", "cannot open"}, {notAVideo(), "cannot open"}, {"", "cannot open"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        eng::VideoDecoder d;
        d.start(c.path, true);
        eng::VideoFrame f;
        EXPECT_FALSE(d.take(0, f, true));
        EXPECT_EQ(d.state(), State::Failed);
        EXPECT_NE(d.error().find(c.errorHas), std::string::npos) << d.error();
    }
}

// Downloaded bytes never choose how they are read: only an MP4/QuickTime file on disk plays, and
// nothing it names is opened. None of these may hold the thread or its owner.
TEST(VideoDecoder, OnlyAnMp4FileOnDiskPlaysAndNothingItNamesIsOpened) {
    // One pipe serves two cases, read directly and named by a playlist; its path is also needed
    // later to free a stuck reader.
    const std::string fifo = emptyFifo();
    const struct {
        std::string what, path;
        const char* errorHas;
    } cases[] = {
        {"a playlist naming a local clip", hlsPlaylist("local.mp4", sampleClip()), "cannot open"},
        {"a playlist naming a pipe", hlsPlaylist("piped.mp4", fifo), "cannot open"},
        {"a pipe", fifo, "it is a pipe"},
        {"a folder", clipFolder().string(), "it is a folder"},
        {"half a clip", truncatedClip(), "cannot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Running each case on another thread turns a hang into a test failure; the tuple holds
        // copies, so the results outlive the decoder made inside.
        auto played = std::async(std::launch::async, [&c] {
            eng::VideoDecoder d;
            d.start(c.path, false);
            eng::VideoFrame f;
            int pictures = 0;
            // The clock runs to 47 / 24 s, past the whole clip, and half a clip must not yield
            // even its early pictures.
            for (int i = 0; i < 48; ++i)
                pictures += d.take(i / 24.0, f, true) ? 1 : 0;
            std::string error;
            const bool checked = eng::checkVideo(c.path, error);
            return std::make_tuple(pictures, d.state(), d.error(), checked, error);
        });
        // A future from std::async waits for its task when destroyed, so leaving the loop body
        // with the reader still blocked would hang here without the release below.
        if (played.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            releaseFifoReaders(fifo); // so that the test itself can end
            ADD_FAILURE() << "the decoder is stuck";
            continue;
        }
        const auto [pictures, state, error, checked, checkError] = played.get();
        EXPECT_EQ(pictures, 0);
        EXPECT_EQ(state, State::Failed);
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
        EXPECT_FALSE(checked);
        EXPECT_FALSE(checkError.empty());
    }
}

TEST(VideoDecoder, TheCheckPassesAClipThatPlays) {
    std::string error;
    EXPECT_TRUE(eng::checkVideo(sampleClip(), error)) << error;
    EXPECT_FALSE(eng::checkVideo(notAVideo(), error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST(VideoDecoder, StoppingMidwayAndStartingAgainIsClean) {
    eng::VideoDecoder d;
    for (int i = 0; i < 5; ++i) {
        // Each start after the first meets a looping decoder that was not stopped, so start itself
        // has to replace the old run.
        d.start(sampleClip(), true);
        eng::VideoFrame f;
        EXPECT_TRUE(d.take(0, f, true));
        // The thread is left blocked on a full queue; stop must still end it.
    }
    d.stop();
    EXPECT_EQ(d.queued(), 0u);
}

// Lockstep is a static setting that outlives a test, so it is set for each one and switched off
// afterwards. makePlayer must come before sprite is used, because it fills that pointer, which is
// borrowed from the scene of ctx.
class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { eng::VideoPlayer::setLockstep(true); }
    void TearDown() override { eng::VideoPlayer::setLockstep(false); }
    eng::VideoPlayer& makePlayer(const std::string& file) {
        eng::GameObject* cam = ctx.scene().createObject("Camera");
        cam->transform().setPosition({0, 0, -5});
        cam->addComponent<eng::Camera>();
        eng::GameObject* o = ctx.scene().createObject("Tile");
        sprite = o->addComponent<eng::SpriteRenderer>();
        auto* p = o->addComponent<eng::VideoPlayer>();
        p->url = file;
        p->targetSprite = eng::Ref<eng::SpriteRenderer>(sprite);
        return *p;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            eng::runFrame(ctx, 1.0f / 60);
    }
    eng::Context ctx{1};
    eng::SpriteRenderer* sprite = nullptr;
};

// Headless, the player shows the picture due at each frame: 24 pictures a second over 60 frames,
// and the null renderer counts each upload.
TEST_F(VideoPlayerTest, HeadlessPlaybackShowsThePicturesDueAndCountsTheUploads) {
    eng::VideoPlayer& p = makePlayer(sampleClip());
    frames(1);
    p.play();
    frames(120);
    EXPECT_TRUE(p.isPlaying());
    ASSERT_TRUE(p.texture());
    EXPECT_EQ(sprite->texture, p.texture());
    EXPECT_EQ(p.framesShown(), 48); // two seconds at 24 a second, the first at once
    const long uploads = ctx.service<eng::RenderSystem>().backend().textureUpdates();
    // One upload fewer than the pictures shown is accepted.
    EXPECT_GE(uploads, 47);
    EXPECT_LE(uploads, 48);
    const eng::Texture::Pixels before = p.texture()->pixels();
    // Thirty frames are half a second, time for twelve more pictures.
    frames(30);
    EXPECT_NE(p.texture()->pixels(), before); // the picture moves on
}

TEST_F(VideoPlayerTest, AFileThatIsNoVideoIsOneLogLineAndShowsNothing) {
    eng::ScopedLogCapture log;
    eng::VideoPlayer& p = makePlayer(notAVideo());
    p.play();
    frames(30);
    EXPECT_TRUE(p.failed());
    EXPECT_FALSE(p.isPlaying());
    EXPECT_FALSE(p.texture());
    // Exactly one line after thirty frames shows that the failure is not reported again on each
    // update.
    EXPECT_EQ(log->lines().size(), 1u);
    EXPECT_TRUE(log->lines().at(0).starts_with("WARNING: VideoPlayer: cannot open ")) << log->lines().at(0);
}

} // namespace
