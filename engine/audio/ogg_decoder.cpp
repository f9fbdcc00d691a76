/*
 * Decodes an Ogg Vorbis file into one buffer of interleaved 16-bit samples, block by block, until
 * the end, an error or the frame limit. Once the file is open, every way out must pass ov_clear,
 * which also closes it.
 */
#include <vorbis/vorbisfile.h>

#include <cstring>

#include "engine/audio/audio_decoder.h"

namespace eng {

bool decodeOgg(const std::string& path, std::int64_t maxFrames, Pcm& out, std::string& error) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) {
        error = "not an Ogg Vorbis stream";
        return false;
    }
    vorbis_info* info = ov_info(&vf, -1);
    if (!info || info->channels <= 0 || info->rate <= 0) {
        ov_clear(&vf);
        error = "no audio stream";
        return false;
    }
    out.frequency = static_cast<int>(info->rate);
    out.channels = info->channels;
    char buf[8192];
    int section = 0;
    for (;;) {
        // Asks for little-endian, 16-bit, signed samples. The result is a byte count, 0 at the end
        // and negative on error.
        long n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section);
        if (n == 0) break;
        if (n == OV_HOLE) continue; // a gap in the data: carry on after it
        if (n < 0) {
            ov_clear(&vf);
            error = "damaged Ogg Vorbis data";
            return false;
        }
        // Chained streams may change format midway, but the buffer has a single channel count and
        // rate.
        vorbis_info* now = ov_info(&vf, section);
        if (!now || now->channels != out.channels || now->rate != out.frequency) {
            ov_clear(&vf);
            error = "streams of different formats in one file";
            return false;
        }
        std::size_t old = out.data.size();
        // 4096 bytes add 2048 samples, or 1024 stereo frames.
        out.data.resize(old + static_cast<std::size_t>(n) / 2);
        std::memcpy(out.data.data() + old, buf, static_cast<std::size_t>(n) / 2 * 2);
        if (static_cast<std::int64_t>(out.data.size()) / out.channels > maxFrames) {
            ov_clear(&vf);
            error = "longer than any clip the game plays";
            return false;
        }
    }
    ov_clear(&vf);
    return true;
}

} // namespace eng
