// Ogg Vorbis through stb_vorbis, for builds without libvorbis. It decodes the same samples (to a
// step of the last bit) at the same speed, but it trusts its input more than libvorbis does: the
// builds that have libvorbis keep it for files from outside.
#include <cstring>
#include <iterator>

#include "engine/audio/audio_decoder.h"

#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

namespace eng {

bool decodeOgg(const std::string& path, std::int64_t maxFrames, Pcm& out, std::string& error) {
    int why = 0;
    stb_vorbis* v = stb_vorbis_open_filename(path.c_str(), &why, nullptr);
    if (!v) {
        error = "not an Ogg Vorbis stream";
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    if (info.channels <= 0 || info.sample_rate == 0 || info.sample_rate > 1000000) {
        stb_vorbis_close(v);
        error = "no audio stream";
        return false;
    }
    out.frequency = static_cast<int>(info.sample_rate);
    out.channels = info.channels;
    short buf[8192];
    const int perRead = static_cast<int>(std::size(buf)) / info.channels * info.channels;
    for (;;) {
        const int frames = stb_vorbis_get_samples_short_interleaved(v, info.channels, buf, perRead);
        if (frames <= 0) break;
        const std::size_t old = out.data.size(),
                          n = static_cast<std::size_t>(frames) * static_cast<std::size_t>(info.channels);
        out.data.resize(old + n);
        std::memcpy(out.data.data() + old, buf, n * sizeof(short));
        if (static_cast<std::int64_t>(out.data.size()) / out.channels > maxFrames) {
            stb_vorbis_close(v);
            error = "longer than any clip the game plays";
            return false;
        }
    }
    // A stream cut short ends where it was cut, as libvorbis ends it; anything else stopping the
    // decoder is damage.
    const int last = stb_vorbis_get_error(v);
    stb_vorbis_close(v);
    if (last != VORBIS__no_error && last != VORBIS_need_more_data && last != VORBIS_unexpected_eof) {
        error = "damaged Ogg Vorbis data";
        return false;
    }
    return true;
}

} // namespace eng
