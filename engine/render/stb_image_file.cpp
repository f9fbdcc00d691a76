// PNG through stb_image_write and the engine's stb_image reader (image_decode.h), for builds
// without libpng. The pictures are the same; libpng writes a screenshot about twice as fast and in
// half the bytes, so the builds that have it keep it.
#include <filesystem>

#include "engine/core/files.h"
#include "engine/render/image.h"
#include "engine/render/image_decode.h"

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace eng {
namespace {
// Larger than any picture the game reads: its test pictures and screenshots.
constexpr std::size_t kMaxPngBytes = std::size_t{256} << 20;
} // namespace

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "no pixels";
        return false;
    }
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    int size = 0;
    unsigned char* png = stbi_write_png_to_mem(rgba.data(), width * 4, width, height, 4, &size);
    if (!png) {
        error = "PNG encoding failed for " + path;
        return false;
    }
    const bool ok = writeFileReplacing(path, png, static_cast<std::size_t>(size), error);
    STBIW_FREE(png);
    return ok;
}

bool readPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba,
             std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!readFileLimited(path, kMaxPngBytes, bytes, error)) {
        error = "cannot read " + path + ": " + error;
        return false;
    }
    int w = 0, h = 0;
    if (bytes.empty() || !decodeImage(bytes.data(), bytes.size(), w, h, rgba, error)) {
        error = "cannot decode " + path + ": " + (bytes.empty() ? "an empty file" : error);
        return false;
    }
    width = w;
    height = h;
    return true;
}

} // namespace eng
