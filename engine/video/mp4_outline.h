#pragma once
// What an MP4 file says of itself, read from its boxes without decoding anything: whether it is
// whole, and the codec and size of its first video track. A browser plays the file with its own
// demuxer, so this is what the game knows of a clip before handing it over.
#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {

// The largest video file read (a promotional clip is a few megabytes), and the largest picture.
constexpr std::size_t cMAX_VIDEO_BYTES = 64u << 20;
constexpr int cMAX_VIDEO_SIDE = 4096;

struct Mp4Outline {
    std::string codec;  // the sample entry: "avc1" or "avc3" (H.264), "mp4v" (MPEG-4 Part 2)
    std::string codecs; // as a MIME type's codecs parameter names it: "avc1.42e01e", "mp4v.20.8"
    int width = 0, height = 0;
};

// True for a whole MP4 file (an "ftyp" box first, every top-level box within the file, a "moov"
// and an "mdat") whose first video track is H.264 or MPEG-4 Part 2 of at most cMAX_VIDEO_SIDE on
// a side; else false with `error` saying why.
bool readMp4Outline(const std::uint8_t* data, std::size_t size, Mp4Outline& out, std::string& error);

} // namespace eng
