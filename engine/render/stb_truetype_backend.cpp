// Glyphs through stb_truetype, laid out as FreeType lays a font out at one pixel per point: the
// metrics rounded up to whole pixels, advances and kerning to the nearest pixel.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/render/glyph_rasterizer.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace eng {
namespace {

// A font file mapped into memory, read-only: the large fallback costs nothing until its glyphs
// are drawn, and then only the pages they need.
class MappedFile {
public:
    explicit MappedFile(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size < (1LL << 30)) {
            void* p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) {
                data_ = static_cast<const unsigned char*>(p);
                size_ = static_cast<std::size_t>(st.st_size);
            }
        }
        ::close(fd);
    }
    ~MappedFile() {
        if (data_) ::munmap(const_cast<unsigned char*>(data_), size_);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const unsigned char* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};

class StbRasterizer : public GlyphRasterizer {
public:
    StbRasterizer(std::unique_ptr<MappedFile> file, const stbtt_fontinfo& info, int pixelSize)
        : file_(std::move(file)), info_(info) {
        scale_ = stbtt_ScaleForMappingEmToPixels(&info_, static_cast<float>(pixelSize));
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&info_, &ascent, &descent, &gap);
        metrics_ = {up(ascent), up(descent), up(ascent - descent + gap)};
        height_ = up(ascent - descent);
        // FreeType eases kerning off below 25 pixels, where hinted glyphs would be pushed together.
        kernScale_ = pixelSize < 25 ? static_cast<float>(pixelSize) / 25.0f : 1.0f;
    }

    Metrics metrics() const override { return metrics_; }
    bool provides(char32_t c) const override { return index(c) != 0; }
    int advance(char32_t c) const override {
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info_, index(c), &advance, &bearing);
        return nearest(advance);
    }
    // The font's kerning table, as FreeType reads it; kerning by glyph positioning rules is left
    // out, so text keeps the spacing it has always had.
    int kerning(char32_t a, char32_t b) const override {
        const float kern = static_cast<float>(stbtt__GetGlyphKernInfoAdvance(&info_, index(a), index(b))) *
                           scale_ * kernScale_;
        return static_cast<int>(std::floor(kern + 0.5f));
    }

    // The bitmap starts at the pen, or at the ink when that lies left of the pen, and runs to the
    // advance or the ink's end; ink beyond the font's height is cut off.
    bool render(char32_t c, Bitmap& out) const override {
        const int glyph = index(c);
        if (glyph == 0 || invisible(c) || stbtt_IsGlyphEmpty(&info_, glyph)) return false;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&info_, glyph, scale_, scale_, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        if (w <= 0 || h <= 0) return false;
        std::vector<unsigned char> ink(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        stbtt_MakeGlyphBitmap(&info_, ink.data(), w, h, w, scale_, scale_, glyph);

        const int left = std::min(0, x0);
        out.width = std::max(advance(c), x1) - left;
        out.height = height_;
        out.alpha.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
        for (int y = 0; y < h; ++y) {
            const int row = metrics_.ascent + y0 + y;
            if (row < 0 || row >= out.height) continue;
            std::copy_n(ink.data() + static_cast<std::ptrdiff_t>(y) * w, w,
                        out.alpha.data() + static_cast<std::ptrdiff_t>(row) * out.width + (x0 - left));
        }
        return true;
    }

private:
    // The soft hyphen and the format characters that steer layout show nothing, whatever the
    // font draws for them.
    static bool invisible(char32_t c) {
        return c == 0xad || (c >= 0x200b && c <= 0x200f) || (c >= 0x2028 && c <= 0x202e) ||
               (c >= 0x2060 && c <= 0x206f) || c == 0xfeff;
    }
    int index(char32_t c) const { return stbtt_FindGlyphIndex(&info_, static_cast<int>(c)); }
    int up(int units) const { return static_cast<int>(std::ceil(static_cast<float>(units) * scale_)); }
    // Halves round up, negative ones included, as FreeType rounds.
    int nearest(int units) const {
        return static_cast<int>(std::floor(static_cast<float>(units) * scale_ + 0.5f));
    }

    std::unique_ptr<MappedFile> file_; // what info_ reads
    stbtt_fontinfo info_;
    float scale_ = 1, kernScale_ = 1;
    Metrics metrics_;
    int height_ = 0;
};

std::uint32_t bigEndian(const unsigned char* b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

// stb_truetype trusts the file: a wrong or cut-short one must not reach it. Its first font's table
// directory, and every table it lists, lie inside the file.
bool tablesFit(const unsigned char* b, std::size_t size) {
    std::size_t at = 0;
    if (size >= 4 && bigEndian(b, 0, 4) == 0x74746366) { // "ttcf": a collection, whose first font is used
        if (size < 16) return false;
        at = bigEndian(b, 12, 4);
    }
    if (at + 12 > size) return false;
    const std::size_t tables = bigEndian(b, at + 4, 2), dir = at + 12;
    if (tables == 0 || dir + tables * 16 > size) return false;
    for (std::size_t t = 0; t < tables; ++t) {
        const std::uint64_t offset = bigEndian(b, dir + t * 16 + 8, 4),
                            length = bigEndian(b, dir + t * 16 + 12, 4);
        if (offset + length > size) return false;
    }
    return true;
}

} // namespace

std::unique_ptr<GlyphRasterizer> openTrueTypeFont(const std::string& file, int pixelSize,
                                                  std::string& error) {
    auto bytes = std::make_unique<MappedFile>(file);
    if (!bytes->data()) {
        error = "cannot load font " + file + ": cannot read the file";
        return nullptr;
    }
    stbtt_fontinfo info;
    if (!tablesFit(bytes->data(), bytes->size()) ||
        !stbtt_InitFont(&info, bytes->data(), stbtt_GetFontOffsetForIndex(bytes->data(), 0))) {
        error = "cannot load font " + file + ": not a TrueType font";
        return nullptr;
    }
    return std::make_unique<StbRasterizer>(std::move(bytes), info, pixelSize);
}

} // namespace eng
