#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/pixel_memory.h"
#include "engine/render/renderer.h"

namespace eng {

// An RGBA image the renderer can draw. Pixels are kept on the CPU side (so headless code can read
// them back), but for a painted one's; apply() uploads changes before the next draw.
class Texture {
public:
    using Pixels = std::vector<std::uint8_t, PixelMemory<std::uint8_t>>;
    Texture(int width, int height, Color fill = Color::clear());
    // Clear pixels of this format (none of them written: see PixelMemory).
    Texture(int width, int height, TextureFormat format);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Rows from the bottom (as the screen), 4 bytes per pixel; a wrong size is padded with clear pixels.
    static std::shared_ptr<Texture> create(int width, int height, std::vector<std::uint8_t> rgba);
    static std::shared_ptr<Texture> solid(Color c, int width = 4, int height = 4);
    // Writes the pixels (rows from the bottom, 4 bytes per pixel) into a zeroed buffer; it must
    // write the same ones each time.
    using Painter = std::function<void(Pixels& rgba)>;
    // Pixels that can be painted again: once the GPU has them the texture lets them go, and
    // paints them again when they are read or another GPU (a new window) needs them. Changing
    // them makes it an ordinary texture that keeps its pixels.
    static std::shared_ptr<Texture> painted(int width, int height, Painter paint);
    // Whether the pixels are on the CPU side now.
    bool holdsPixels() const { return !released_; }

    int width() const { return width_; }
    int height() const { return height_; }
    // A painted texture's are painted again if it let them go, and valid until its next draw.
    const Pixels& pixels() const;
    Color getPixel(int x, int y) const;
    void setPixel(int x, int y, Color c);
    void setPixels(const std::vector<std::uint8_t>& rgba);
    void fill(Color c);
    void apply() { ++version_; }
    bool filter = true; // bilinear, else nearest

    // Used by the render system.
    GpuId gpuId();
    // Alpha-only and two-channel textures (the glyph atlas) share the class.
    void setFormat(TextureFormat f); // clears the pixels
    TextureFormat format() const { return format_; }
    // Only the bottom `rows` rows hold anything; the rest stay clear and are never read (a glyph
    // atlas filled from the bottom up). The GPU is given those rows alone, in a texture of the
    // height halved as often as they fit: a driver keeps a full copy of every texel it is given.
    void setRowsInUse(int rows);
    int rowsInUse() const { return rowsInUse_; }
    // The rows the GPU is given.
    int storedRows() const;

private:
    Texture(int width, int height, std::vector<std::uint8_t>&& rgba);
    void repaint() const;
    void own(); // before a change: the pixels at hand, and no longer the painter's
    int width_, height_;
    TextureFormat format_ = TextureFormat::RGBA8;
    mutable Pixels pixels_;
    Painter painter_;
    mutable bool released_ = false;
    std::uint64_t version_ = 1, uploaded_ = 0;
    int rowsInUse_;
    int gpuRows_ = 0; // of the texture the GPU has
    GpuId gpu_ = 0;
    std::uint64_t backendGeneration_ = 0;
};

} // namespace eng
