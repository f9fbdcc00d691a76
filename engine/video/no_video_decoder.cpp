/*
 * Stands in for the decoder with the same interface: start() records an error and the Failed state
 * at once, and take() has no pictures to give. Callers learn of it through state() and error(),
 * the same way as for a clip that cannot be opened.
 */
#include "engine/video/video_decoder.h"

#include "engine/render/texture.h"

// A build without FFmpeg: every video and picture fails to open, with the reason, and no thread
// is ever made.
namespace eng {

struct VideoDecoder::Shared {
    mutable std::mutex mutex;
    State state = State::Ended;
    std::string error;
};

VideoDecoder::VideoDecoder() : s_(std::make_shared<Shared>()) {}

VideoDecoder::~VideoDecoder() = default;

void VideoDecoder::start(std::string path, bool, int) {
    std::lock_guard<std::mutex> lock(s_->mutex);
    s_->error = "cannot play " + path + ": video is not available in this build";
    s_->state = State::Failed;
}

void VideoDecoder::stop() {
    std::lock_guard<std::mutex> lock(s_->mutex);
    // A Failed state is kept, so the error of the last start() can still be read after a stop.
    if (s_->state == State::Opening || s_->state == State::Playing) s_->state = State::Ended;
}

VideoDecoder::State VideoDecoder::state() const {
    std::lock_guard<std::mutex> lock(s_->mutex);
    return s_->state;
}

std::string VideoDecoder::error() const {
    std::lock_guard<std::mutex> lock(s_->mutex);
    return s_->error;
}

double VideoDecoder::frameRate() const {
    return 0;
}

std::size_t VideoDecoder::queued() const {
    return 0;
}

bool VideoDecoder::take(double, VideoFrame&, bool) {
    // Returns at once even when asked to wait, and leaves the caller's frame untouched.
    return false;
}

void VideoDecoder::show(const VideoFrame& frame, Texture& texture) {
    texture.setPixels(frame.rgba);
}

bool checkVideo(const std::string& path, std::string& error) {
    error = "cannot play " + path + ": video is not available in this build";
    return false;
}

} // namespace eng
