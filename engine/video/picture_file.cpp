#include "engine/video/picture_file.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/core/files.h"

// The two formats a picture from the news server comes in, from memory only.
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
// Zeroed memory: a scan that uses a Huffman table the file never defined reads zeros (every code
// is the first symbol), not whatever the memory held before.
#define STBI_MALLOC(size) std::calloc(1, size)
#define STBI_REALLOC(p, size) std::realloc(p, size)
#define STBI_FREE(p) std::free(p)
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace eng {
namespace {

struct StbFree {
    void operator()(stbi_uc* p) const { stbi_image_free(p); }
};

// Each output pixel is the mean of the source pixels under it; rows turn to bottom first.
void shrink(const stbi_uc* src, int sw, int sh, int dw, int dh, std::vector<std::uint8_t>& dst) {
    dst.assign(static_cast<std::size_t>(dw) * static_cast<std::size_t>(dh) * 4, 0);
    for (int y = 0; y < dh; ++y) {
        const int y0 = y * sh / dh, y1 = std::max(y0 + 1, (y + 1) * sh / dh);
        for (int x = 0; x < dw; ++x) {
            const int x0 = x * sw / dw, x1 = std::max(x0 + 1, (x + 1) * sw / dw);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += src[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(sw) +
                                       static_cast<std::size_t>(sx)) *
                                          4 +
                                      static_cast<std::size_t>(c)];
            const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            std::uint8_t* out = &dst[(static_cast<std::size_t>(dh - 1 - y) * static_cast<std::size_t>(dw) +
                                      static_cast<std::size_t>(x)) *
                                     4];
            for (int c = 0; c < 4; ++c)
                out[c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
        }
    }
}

// The system's stb_image believes two things a hostile file can lie about, so they are checked
// first: a PNG chunk's length (it grows its buffer towards gigabytes for one) and the number of
// codes in a JPEG Huffman table (it writes past its tables for more than 256).
bool pngChunksSound(const std::uint8_t* d, std::size_t n, std::string& error) {
    for (std::size_t at = 8; at + 8 <= n;) {
        const std::size_t length = static_cast<std::size_t>(d[at]) << 24 |
                                   static_cast<std::size_t>(d[at + 1]) << 16 |
                                   static_cast<std::size_t>(d[at + 2]) << 8 | d[at + 3];
        if (length > n - at - 8) {
            error = "the picture is damaged (a chunk of " + std::to_string(length) + " bytes at byte " +
                    std::to_string(at) + ")";
            return false;
        }
        at += 12 + length; // length, type, data, check sum
    }
    return true;
}

// Every table segment is looked at wherever it starts (a marker cannot hide in the coded data,
// where a 0xff byte is always followed by 0; one inside another segment is looked at too).
bool jpegTablesSound(const std::uint8_t* d, std::size_t n, std::string& error) {
    auto at = [d, n](std::size_t i) -> std::size_t {
        return i < n ? d[i] : 0;
    }; // zeros past the end, as the decoder reads
    for (std::size_t m = 0; m + 4 <= n; ++m) {
        if (d[m] != 0xff || d[m + 1] != 0xc4) continue;
        // As the decoder reads the segment: tables while its length lasts, each whole.
        const std::size_t end = m + 2 + (at(m + 2) << 8 | at(m + 3));
        for (std::size_t t = m + 4; t < end && t < n;) {
            if ((at(t) >> 4) > 1 || (at(t) & 15) > 3) break; // the decoder refuses it
            std::size_t codes = 0;
            for (std::size_t i = t + 1; i <= t + 16; ++i)
                codes += at(i);
            if (codes > 256) {
                error = "the picture is damaged (a Huffman table of " + std::to_string(codes) + " codes)";
                return false;
            }
            t += 17 + codes;
        }
    }
    return true;
}

bool structureSound(const std::uint8_t* d, std::size_t n, std::string& error) {
    static const std::uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Anything but a PNG is read as a JPEG.
    return n >= 8 && std::equal(png, png + 8, d) ? pngChunksSound(d, n, error) : jpegTablesSound(d, n, error);
}

} // namespace

bool decodePicture(const std::uint8_t* data, std::size_t size, int maxSide, Picture& out,
                   std::string& error) {
    if (size > cMAX_PICTURE_BYTES) {
        error = "the picture is " + std::to_string(size) + " bytes, more than the " +
                std::to_string(cMAX_PICTURE_BYTES) + " it may hold";
        return false;
    }
    if (!structureSound(data, size, error)) return false;
    const int n = static_cast<int>(size);
    int w = 0, h = 0, channels = 0;
    // The size is read from the header first: a picture too large is refused before decoding.
    if (!stbi_info_from_memory(data, n, &w, &h, &channels)) {
        error = std::string("cannot be read as a JPEG or PNG picture (") + stbi_failure_reason() + ")";
        return false;
    }
    if (w <= 0 || h <= 0 || w > cMAX_PICTURE_SIDE || h > cMAX_PICTURE_SIDE) {
        error = "the picture is " + std::to_string(w) + " x " + std::to_string(h) + ", larger than " +
                std::to_string(cMAX_PICTURE_SIDE) + " on a side";
        return false;
    }
    std::unique_ptr<stbi_uc, StbFree> pixels(stbi_load_from_memory(data, n, &w, &h, &channels, 4));
    if (!pixels) {
        error = std::string("cannot be read as a JPEG or PNG picture (") + stbi_failure_reason() + ")";
        return false;
    }
    const double scale = std::min(1.0, static_cast<double>(std::max(1, maxSide)) / std::max(w, h));
    out.width = std::max(1, static_cast<int>(w * scale));
    out.height = std::max(1, static_cast<int>(h * scale));
    shrink(pixels.get(), w, h, out.width, out.height, out.rgba);
    return true;
}

bool loadPicture(const std::string& path, int maxSide, Picture& out, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!readFileLimited(path, cMAX_PICTURE_BYTES, bytes, error)) return false;
    if (decodePicture(bytes.data(), bytes.size(), maxSide, out, error)) return true;
    error = path + ": " + error;
    return false;
}

} // namespace eng
