/*
 * Saves and loads 8-bit RGBA pictures with libpng. Writing goes row by row through the low-level
 * interface into a temporary file that takes the target's name only once it is complete; reading
 * uses the simplified png_image interface, which converts the pixels itself.
 */
#include "engine/render/image.h"

#include <png.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/files.h"

namespace eng {

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    // The sizes are widened before multiplying so that the product does not overflow an int. A
    // longer buffer is accepted and its tail ignored: 2 x 2 needs 16 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "no pixels";
        return false;
    }
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // Written beside the target and renamed, so that a failed write never leaves half a file.
    const std::string tmp = path + kTemporarySuffix;
    FILE* f = createFreshFile(tmp, error);
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to this setjmp, which then returns non-zero, so
    // failed allocations and failed encoding share one cleanup. Variables used in this branch must
    // not be changed after the setjmp.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        std::filesystem::remove(tmp, ec);
        error = "PNG encoding failed for " + path;
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgba.data() + static_cast<std::size_t>(y) *
                                                                   static_cast<std::size_t>(width) * 4));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only here, so a full disk can first show as a failed
    // close.
    if (std::fclose(f) != 0) {
        std::filesystem::remove(tmp, ec);
        error = "cannot write " + path;
        return false;
    }
    // Replaces an existing file, and clears ec on success, so an earlier error from making the
    // directories is not mistaken for one of its own.
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        error = "cannot write " + path + ": " + ec.message();
        return false;
    }
    return true;
}

bool readPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba,
             std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = "cannot read " + path + ": " + image.message;
        return false;
    }
    // Must be set before PNG_IMAGE_SIZE, which computes the buffer from it: 3 x 2 pixels take 24
    // bytes.
    image.format = PNG_FORMAT_RGBA;
    rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        // The message lives inside image, so it is copied out first.
        error = "cannot decode " + path + ": " + image.message;
        png_image_free(&image);
        rgba.clear();
        return false;
    }
    // Set only after decoding succeeded; on failure the caller's width and height are left as they
    // were.
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

} // namespace eng
