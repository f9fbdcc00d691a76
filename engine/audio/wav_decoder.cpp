/*
 * Turns a RIFF WAVE file into interleaved 16-bit samples. decodeWav loads the whole file and walks
 * its chunks: the format chunk goes through readFormat, and the first data chunk after it is
 * converted sample by sample through sampleAt, which ends the walk. Other chunks are skipped. The
 * format has to come first, because the size of a sample and of a frame is taken from it.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/audio/audio_decoder.h"

namespace eng {
namespace {

constexpr std::uint16_t kIntegerPcm = 1, kFloatPcm = 3, kExtensible = 0xfffe;

// Works from the last byte down so that the first ends up lowest: 44 AC 00 00 gives 0xAC44, or
// 44100. The caller must know that the bytes are there.
std::uint32_t readLE(const std::uint8_t* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

struct Format {
    std::uint16_t encoding = 0, channels = 0, blockAlign = 0, bits = 0;
    std::uint32_t rate = 0;
};

bool supported(const Format& f) {
    bool integer = f.encoding == kIntegerPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    bool real = f.encoding == kFloatPcm && f.bits == 32;
    return integer || real;
}

// One sample as a fraction of full scale.
float sampleAt(const std::uint8_t* p, const Format& f) {
    switch (f.bits) {
    case 8:
        return (static_cast<float>(*p) - 128.0f) / 128.0f; // 8-bit WAV is unsigned
    case 16:
        // The cast to 16 bits restores the sign: bytes 00 C0 read as 49152, become -16384 and give
        // -0.5.
        return static_cast<float>(static_cast<std::int16_t>(readLE(p, 2))) / 32768.0f;
    case 24:
        // Shifting by 8 puts the 24-bit sign in bit 31, where the cast finds it: 00 00 C0 becomes
        // 0xC0000000, which gives -0.5.
        return static_cast<float>(static_cast<std::int32_t>(readLE(p, 3) << 8)) / 2147483648.0f;
    default:
        break;
    }
    std::uint32_t u = readLE(p, 4);
    if (f.encoding == kIntegerPcm) return static_cast<float>(static_cast<std::int32_t>(u)) / 2147483648.0f;
    float v;
    std::memcpy(&v, &u, 4);
    // std::clamp would let a NaN through, and converting one to an integer is undefined, so it
    // becomes silence.
    return std::isnan(v) ? 0.0f : v;
}

bool readFormat(const std::uint8_t* body, std::size_t size, Format& f, std::string& error) {
    if (size < 16) {
        error = "damaged format chunk";
        return false;
    }
    f.encoding = static_cast<std::uint16_t>(readLE(body, 2));
    f.channels = static_cast<std::uint16_t>(readLE(body + 2, 2));
    f.rate = readLE(body + 4, 4);
    f.blockAlign = static_cast<std::uint16_t>(readLE(body + 12, 2));
    f.bits = static_cast<std::uint16_t>(readLE(body + 14, 2));
    if (f.encoding == kExtensible) {
        if (size < 40) {
            error = "damaged format chunk";
            return false;
        }
        f.encoding = static_cast<std::uint16_t>(readLE(body + 24, 2)); // the sub-format's first two bytes
    }
    if (!supported(f)) {
        error = "unsupported sample format";
        return false;
    }
    // decodeWav divides by blockAlign but steps by bits / 8, so the two must agree: 16-bit stereo
    // needs exactly 4. The rate must also fit the int it is cast to.
    if (f.channels == 0 || f.rate == 0 || f.rate > 0x7fffffff || f.blockAlign != f.channels * (f.bits / 8)) {
        error = "damaged format chunk";
        return false;
    }
    return true;
}

} // namespace

bool decodeWav(const std::string& path, Pcm& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
    if (in.bad()) {
        error = "cannot read " + path;
        return false;
    }
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 ||
        std::memcmp(file.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    Format f;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= file.size();) {
        const std::uint8_t* id = file.data() + at;
        const std::size_t size = readLE(id + 4, 4), body = at + 8;
        // The size is the file's own claim and may run past its end; only `present` bytes can be
        // read. The loop's condition keeps this subtraction from wrapping.
        const std::size_t present = std::min(size, file.size() - body);
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (!readFormat(file.data() + body, present, f, error)) return false;
            haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            if (!haveFormat) {
                error = "audio data before its format";
                return false;
            }
            // A data chunk cut short keeps the whole frames that are there.
            const std::size_t bytes = f.bits / 8, frames = present / f.blockAlign;
            out.frequency = static_cast<int>(f.rate);
            out.channels = f.channels;
            // Ten bytes of 16-bit stereo make 10 / 4 = 2 frames, so 4 samples, and the last two
            // bytes are left out.
            out.data.resize(frames * f.channels);
            for (std::size_t i = 0; i < out.data.size(); ++i) {
                float v = sampleAt(file.data() + body + i * bytes, f);
                // Float samples may lie beyond full scale, and would not fit 16 bits without the
                // clamp. The cast drops the fraction: 0.5 gives 16383.
                out.data[i] = static_cast<std::int16_t>(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
            }
            return true;
        }
        if (size > present) break;
        // A 5-byte chunk at 12 has its body at 20, so the next chunk starts at 26.
        at = body + size + (size & 1); // chunks are padded to an even length
    }
    error = haveFormat ? "no audio data" : "no format chunk";
    return false;
}

} // namespace eng
