#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// One font file at one pixel size, as the font's atlas needs it: metrics and one glyph bitmap at a
// time. Every size here is in pixels.
class GlyphRasterizer {
public:
    struct Metrics {
        int ascent = 0, descent = 0, lineSkip = 0; // descent is negative
    };
    // A glyph's coverage, rows from the top. It spans the font's whole height, the baseline
    // `ascent` rows down.
    struct Bitmap {
        int width = 0, height = 0;
        std::vector<std::uint8_t> alpha;
    };

    virtual ~GlyphRasterizer() = default;
    virtual Metrics metrics() const = 0;
    virtual bool provides(char32_t c) const = 0;
    virtual int advance(char32_t c) const = 0;
    virtual int kerning(char32_t a, char32_t b) const = 0;
    // False when the glyph has nothing to draw.
    virtual bool render(char32_t c, Bitmap& out) const = 0;
};

// A TrueType file through stb_truetype; null with `error` set when it cannot be opened.
std::unique_ptr<GlyphRasterizer> openTrueTypeFont(const std::string& file, int pixelSize, std::string& error);

} // namespace eng
