#pragma once
#include <string>

#include "engine/video/video_decoder.h"

namespace eng {

// Decodes the first picture of an image file (JPEG, PNG, ...) that FFmpeg reads, scaled down to
// at most `maxSide` on a side; false with `error` set when it cannot.
bool loadPicture(const std::string& path, int maxSide, VideoFrame& out, std::string& error);

} // namespace eng
