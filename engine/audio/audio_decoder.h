#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Decoded sound: 16-bit samples interleaved by channel.
struct Pcm {
    int frequency = 0, channels = 0;
    std::vector<std::int16_t> data;
};

// RIFF WAVE: integer PCM of 8, 16, 24 or 32 bits, or 32-bit float. False with `error` set when the
// file is missing, damaged or in another encoding.
bool decodeWav(const std::string& path, Pcm& out, std::string& error);
// Ogg Vorbis; a stream longer than `maxFrames` is refused rather than filling memory.
bool decodeOgg(const std::string& path, std::int64_t maxFrames, Pcm& out, std::string& error);

} // namespace eng
