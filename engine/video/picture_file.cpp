/*
 * Turns JPEG or PNG bytes into a small RGBA picture in texture row order. loadPicture() reads the
 * file under a byte limit and passes it to decodePicture(), which checks the bounds, decodes at
 * full size and lets shrink() average the pixels down. The caller's picture is written only after
 * every check and the decoding have succeeded.
 */
#include "engine/video/picture_file.h"

#include <algorithm>

#include "engine/core/files.h"
#include "engine/render/image_decode.h"

namespace eng {
namespace {

// Each output pixel is the mean of the source pixels under it; rows turn to bottom first.
void shrink(const std::uint8_t* src, int sw, int sh, int dw, int dh, std::vector<std::uint8_t>& dst) {
    dst.assign(static_cast<std::size_t>(dw) * static_cast<std::size_t>(dh) * 4, 0);
    for (int y = 0; y < dh; ++y) {
        // Neighbouring ranges meet without gap or overlap: 5 rows shrunk to 2 give rows 0-1 and
        // 2-4. The max keeps at least one row in each, so the divisor below is never zero.
        const int y0 = y * sh / dh, y1 = std::max(y0 + 1, (y + 1) * sh / dh);
        for (int x = 0; x < dw; ++x) {
            const int x0 = x * sw / dw, x1 = std::max(x0 + 1, (x + 1) * sw / dw);
            // 32 bits are enough: at most 2048 x 2048 pixels of 255 add up to about 1.07 billion.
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
            // Adding n / 2 rounds to nearest: a sum of 10 over 4 pixels gives 3, not 2.
            for (int c = 0; c < 4; ++c)
                out[c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
        }
    }
}

} // namespace

bool decodePicture(const std::uint8_t* data, std::size_t size, int maxSide, Picture& out,
                   std::string& error) {
    if (size > cMAX_PICTURE_BYTES) {
        error = "the picture is " + std::to_string(size) + " bytes, more than the " +
                std::to_string(cMAX_PICTURE_BYTES) + " it may hold";
        return false;
    }
    int w = 0, h = 0;
    // The size is read from the header first: a picture too large is refused before decoding.
    if (!imageSize(data, size, w, h, error)) return false;
    if (w <= 0 || h <= 0 || w > cMAX_PICTURE_SIDE || h > cMAX_PICTURE_SIDE) {
        error = "the picture is " + std::to_string(w) + " x " + std::to_string(h) + ", larger than " +
                std::to_string(cMAX_PICTURE_SIDE) + " on a side";
        return false;
    }
    std::vector<std::uint8_t> pixels;
    if (!decodeImage(data, size, w, h, pixels, error)) return false;
    // Never enlarges, and a maxSide below 1 counts as 1. With maxSide 500, a 2000 x 3 picture
    // scales by 0.25 to 500 x 0.75, whose height is cut to 0 and then raised to 1.
    const double scale = std::min(1.0, static_cast<double>(std::max(1, maxSide)) / std::max(w, h));
    out.width = std::max(1, static_cast<int>(w * scale));
    out.height = std::max(1, static_cast<int>(h * scale));
    shrink(pixels.data(), w, h, out.width, out.height, out.rgba);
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
