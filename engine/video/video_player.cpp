/*
 * Drives a VideoDecoder from the component's update() and keeps its latest picture in a texture.
 * play() restarts the clock and the decoder; while playing, update() advances the clock, takes the
 * picture due and uploads it, then reads the decoder's state to decide whether playback goes on.
 */
#include "engine/video/video_player.h"

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace eng {
namespace {
bool gLockstep = false;
}

void VideoPlayer::setLockstep(bool on) {
    gLockstep = on;
}
bool VideoPlayer::lockstep() {
    return gLockstep;
}

void VideoPlayer::play() {
    stop();
    failed_ = false;
    clock_ = 0;
    decoder_.start(url, isLooping);
    playing_ = true;
}

void VideoPlayer::stop() {
    decoder_.stop();
    playing_ = false;
}

void VideoPlayer::update() {
    if (!playing_) return;
    // The first picture shows at once; then the clock runs on real frame time.
    if (framesShown_ > 0) clock_ += time().unscaledDeltaTime;
    const bool got = decoder_.take(clock_, frame_, gLockstep);
    if (got) {
        if (!texture_ || texture_->width() != frame_.width || texture_->height() != frame_.height) {
            texture_ = std::make_shared<Texture>(frame_.width, frame_.height);
            if (SpriteRenderer* s = targetSprite.get()) s->texture = texture_;
        }
        decoder_.show(frame_, *texture_);
        ++framesShown_;
    }
    // An ended video stays playing until its queue is empty, so the last pictures still get shown;
    // a failure clears playing_ through stop(), so the warning is logged once per play().
    const VideoDecoder::State st = decoder_.state();
    if (st == VideoDecoder::State::Failed) {
        logLine("WARNING: VideoPlayer: " + decoder_.error());
        failed_ = true;
        stop();
    } else if (st == VideoDecoder::State::Ended && decoder_.queued() == 0) {
        playing_ = false;
    }
}

} // namespace eng
