/*
 * Keeps an image's pixels on the CPU and mirrors them to a GPU texture on demand. Edits change the
 * CPU buffer and apply() raises a version, which gpuId() compares with the uploaded one to decide
 * whether to create, update or reuse the GPU texture. A painted texture drops its buffer once
 * gpuId() has handed it over, and pixels() or own() paints it again, so code here must go through
 * one of them before reading or editing pixels_. The render system's generation tells whether the
 * GPU handle still belongs to the live backend.
 */
#include "engine/render/texture.h"

#include <algorithm>

#include "engine/render/render_system.h"

namespace eng {

Texture::Texture(int width, int height, Color fill)
    : width_(std::max(1, width)), height_(std::max(1, height)), rowsInUse_(height_) {
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    // Needs this-> because the parameter hides the method.
    this->fill(fill);
}

Texture::Texture(int width, int height, TextureFormat format)
    : width_(std::max(1, width)), height_(std::max(1, height)), rowsInUse_(height_) {
    setFormat(format);
}

Texture::~Texture() {
    // A handle from another generation is not the live backend's, so it is dropped without a
    // destroy call.
    if (RenderSystem* rs = RenderSystem::live(); gpu_ && rs && rs->generation() == backendGeneration_)
        rs->backend().destroyTexture(gpu_);
}

std::shared_ptr<Texture> Texture::create(int width, int height, std::vector<std::uint8_t> rgba) {
    // Copied once, not filled first: a decoded picture goes here whole.
    std::shared_ptr<Texture> t(new Texture(std::max(1, width), std::max(1, height), std::move(rgba)));
    return t;
}

Texture::Texture(int width, int height, std::vector<std::uint8_t>&& rgba)
    : width_(width), height_(height), pixels_(rgba.begin(), rgba.end()), rowsInUse_(height_) {
    // Frees the source before the resize, which may allocate again when the input was short.
    std::vector<std::uint8_t>().swap(rgba);
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4,
                   0); // a wrong size: padded clear, or cut
}

std::shared_ptr<Texture> Texture::painted(int width, int height, Painter paint) {
    auto t = std::make_shared<Texture>(width, height, TextureFormat::RGBA8);
    // Set only after construction, as setFormat clears the painter.
    t->painter_ = std::move(paint);
    t->painter_(t->pixels_); // given zeroed
    return t;
}

void Texture::repaint() const {
    Pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4).swap(pixels_);
    painter_(pixels_);
    released_ = false;
}

const Texture::Pixels& Texture::pixels() const {
    if (released_) repaint();
    return pixels_;
}

void Texture::own() {
    // Repaints first: with the painter gone, released pixels could not be made again.
    if (released_) repaint();
    painter_ = nullptr;
}

std::shared_ptr<Texture> Texture::solid(Color c, int width, int height) {
    return std::make_shared<Texture>(width, height, c);
}

void Texture::setFormat(TextureFormat f) {
    painter_ = nullptr;
    released_ = false;
    format_ = f;
    std::size_t bpp = f == TextureFormat::RGBA8 ? 4 : f == TextureFormat::RG8 ? 2 : 1;
    // A fresh buffer: assign would keep the larger RGBA one's memory.
    Pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * bpp).swap(pixels_);
    apply();
}

Color Texture::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    const Pixels& px = pixels();
    std::size_t i = static_cast<std::size_t>(y * width_ + x);
    if (format_ == TextureFormat::Alpha8) return {1, 1, 1, static_cast<float>(px[i]) / 255.0f};
    if (format_ == TextureFormat::RG8) return {px[i * 2] / 255.0f, px[i * 2 + 1] / 255.0f, 0, 1};
    const std::uint8_t* p = &px[i * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Leaves the version alone, so apply() must follow a run of edits for an existing GPU texture to
// get them. Coordinates outside the image are ignored.
void Texture::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    own();
    std::size_t i = static_cast<std::size_t>(y * width_ + x);
    std::uint32_t v = packColor(c);
    if (format_ == TextureFormat::Alpha8) {
        // packColor holds red in the low byte and alpha in the top one.
        pixels_[i] = static_cast<std::uint8_t>(v >> 24);
        return;
    }
    if (format_ == TextureFormat::RG8) {
        pixels_[i * 2] = static_cast<std::uint8_t>(v);
        pixels_[i * 2 + 1] = static_cast<std::uint8_t>(v >> 8);
        return;
    }
    for (int k = 0; k < 4; ++k)
        pixels_[i * 4 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v >> (8 * k));
}

void Texture::setPixels(const std::vector<std::uint8_t>& rgba) {
    own();
    // Counts bytes in the texture's own format; extra input is cut and a short one leaves the rest
    // zero.
    std::size_t n = std::min(rgba.size(), pixels_.size());
    std::copy(rgba.begin(), rgba.begin() + static_cast<std::ptrdiff_t>(n), pixels_.begin());
    std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(n), pixels_.end(), std::uint8_t{0});
    apply();
}

void Texture::fill(Color c) {
    own();
    std::uint32_t v = packColor(c);
    if (format_ == TextureFormat::Alpha8) {
        std::fill(pixels_.begin(), pixels_.end(), static_cast<std::uint8_t>(v >> 24));
    } else if (format_ == TextureFormat::RG8) {
        for (std::size_t i = 0; i < pixels_.size(); i += 2) {
            pixels_[i] = static_cast<std::uint8_t>(v);
            pixels_[i + 1] = static_cast<std::uint8_t>(v >> 8);
        }
    } else {
        for (std::size_t i = 0; i < pixels_.size(); i += 4)
            for (std::size_t k = 0; k < 4; ++k)
                pixels_[i + k] = static_cast<std::uint8_t>(v >> (8 * k));
    }
    apply();
}

void Texture::setRowsInUse(int rows) {
    rowsInUse_ = std::clamp(rows, 0, height_);
}

int Texture::storedRows() const {
    // Halved only while it stays whole, so that reading v scaled by a power of two finds the
    // very texels of the whole texture.
    int rows = height_;
    // With height 1024 and 200 rows in use this goes 512, 256 and stops, as 128 would not hold
    // them. An odd height is never halved.
    while (rows % 2 == 0 && rows / 2 >= std::max(1, rowsInUse_))
        rows /= 2;
    return rows;
}

GpuId Texture::gpuId() {
    RenderSystem* rs = RenderSystem::live();
    if (!rs) return 0;
    RenderBackend& b = rs->backend();
    // Forgets a handle from another generation; zeroing it makes the code below create a new
    // texture and upload in full.
    if (backendGeneration_ != rs->generation()) {
        gpu_ = 0;
        backendGeneration_ = rs->generation();
    }
    const int rows = storedRows();
    if (gpu_ && rows != gpuRows_) { // grown out of its stored rows: made again, taller
        b.destroyTexture(gpu_);
        gpu_ = 0;
    }
    if (!gpu_) {
        gpu_ = b.createTexture(width_, height_, rows, format_, pixels().data(), filter);
        gpuRows_ = rows;
        uploaded_ = version_;
    } else if (uploaded_ != version_) {
        b.updateTexture(gpu_, 0, 0, width_, rows, pixels().data());
        uploaded_ = version_;
    }
    // Comes last because both uploads read pixels(), which would repaint a released buffer. A
    // later apply() therefore makes the next call repaint, upload and release once more.
    if (painter_ && !released_) { // the GPU has them: painted again when wanted
        Pixels().swap(pixels_);
        released_ = true;
    }
    return gpu_;
}

} // namespace eng
