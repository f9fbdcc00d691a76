#pragma once
#include <cstdint>
#include <string>

// The look of one promotional clip: two background colours, an accent colour and a motif.
struct stClipLook {
    std::uint32_t pTop = 0x3aa0ff, pBottom = 0x0b3c8c, pAccent = 0xffd23f;
    std::string pMotif = "waves"; // "waves" | "orbits" | "blocks"
    double pSeconds = 3.0;
    std::uint32_t pSeed = 1;
    // "mpeg4" (MPEG-4 Part 2, which browsers do not play) | "h264" (plays everywhere)
    std::string pCodec = "mpeg4";
};

// Draws the clip frame by frame on the CPU and encodes it into an MP4 file (MPEG-4 or H.264
// video, no sound). The same look gives the same bytes. False with `aError` set when it cannot.
bool mWriteClip(const std::string& aPath, const stClipLook& aLook, std::string& aError);
