/*
 * Runs a one-off decoder without looping and waits for its first picture, passing on the decoder's
 * reason when none comes.
 */
#include "engine/video/picture_file.h"

namespace eng {

bool loadPicture(const std::string& path, int maxSide, VideoFrame& out, std::string& error) {
    VideoDecoder d;
    d.start(path, false, maxSide);
    if (d.take(0, out, true)) return true;
    error = d.state() == VideoDecoder::State::Failed ? d.error() : path + " holds no picture";
    return false;
}

} // namespace eng
