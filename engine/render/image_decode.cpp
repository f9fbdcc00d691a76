#include "engine/render/image_decode.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

// The two formats, from memory only.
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

std::string unreadable() {
    return std::string("cannot be read as a JPEG or PNG picture (") + stbi_failure_reason() + ")";
}

bool sound(const std::uint8_t* data, std::size_t size, std::string& error) {
    if (size > static_cast<std::size_t>(INT32_MAX)) {
        error = "the picture is " + std::to_string(size) + " bytes, too many to read";
        return false;
    }
    return structureSound(data, size, error);
}

} // namespace

bool imageSize(const std::uint8_t* data, std::size_t size, int& width, int& height, std::string& error) {
    if (!sound(data, size, error)) return false;
    int channels = 0;
    if (stbi_info_from_memory(data, static_cast<int>(size), &width, &height, &channels)) return true;
    error = unreadable();
    return false;
}

bool decodeImage(const std::uint8_t* data, std::size_t size, int& width, int& height,
                 std::vector<std::uint8_t>& rgba, std::string& error) {
    if (!sound(data, size, error)) return false;
    int channels = 0;
    std::unique_ptr<stbi_uc, StbFree> px(
        stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, 4));
    if (!px) {
        error = unreadable();
        return false;
    }
    rgba.assign(px.get(), px.get() + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    return true;
}

} // namespace eng
