// PNG through stb_image_write and stb_image, for builds without libpng. The pictures are the same;
// libpng writes a screenshot two to three times faster and half the size, so the builds that have
// it keep it.
#include <cstdio>
#include <filesystem>

#include "engine/render/image.h"

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace eng {

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba, std::string& error) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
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
    // Written beside the target and renamed, so that a failed write never leaves half a file.
    const std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    bool ok = f && std::fwrite(png, 1, static_cast<std::size_t>(size), f) == static_cast<std::size_t>(size);
    if (f && std::fclose(f) != 0) ok = false;
    STBIW_FREE(png);
    if (ok) std::filesystem::rename(tmp, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(tmp, ec);
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool readPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba, std::string& error) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = "cannot read " + path;
        return false;
    }
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.insert(bytes.end(), chunk, chunk + n);
    const bool readAll = std::ferror(f) == 0;
    std::fclose(f);
    int w = 0, h = 0, channels = 0;
    stbi_uc* px = readAll && !bytes.empty() && bytes.size() < (1u << 30)
                      ? stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4)
                      : nullptr;
    if (!px) {
        error = "cannot decode " + path + ": " + (readAll ? stbi_failure_reason() : "read error");
        return false;
    }
    rgba.assign(px, px + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(px);
    width = w;
    height = h;
    return true;
}

} // namespace eng
