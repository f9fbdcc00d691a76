#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/glyph_rasterizer.h"
#include "engine/render/text.h"
#include "engine/render/texture.h"

namespace eng {

// A font rasterised once into an alpha glyph atlas; text is laid out from its metrics,
// the same headless and in a window. Sizes below are in units of the font's em (1 = font size).
class Font {
public:
    struct Glyph {
        Vec2 uvMin{0, 0}, uvMax{0, 0}; // in the atlas
        Vec2 offset{0, 0};             // bottom-left of the bitmap from the pen, on the baseline (em)
        Vec2 size{0, 0};               // bitmap size (em)
        float advance = 0;             // em
    };

    // The interface font, loaded on first use from the file the game named; a font that cannot be
    // loaded lays out nothing.
    static Font& defaultFont();
    // Names the interface font's file; text laid out from now on uses it.
    static void setDefaultFile(std::string file);
    explicit Font(const std::string& file, int pixelSize = 64, int padding = 6);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool ok() const { return ok_; }
    const Glyph* glyph(char32_t c); // rasterised into the atlas on first use; none when missing
    float lineHeight() const { return lineHeight_; } // em
    float ascent() const { return ascent_; }         // em
    float descent() const { return descent_; }       // em, negative
    float kerning(char32_t a, char32_t b) const;     // em
    // Size of a block of lines in em (width of the widest line, height of all lines).
    Vec2 measure(std::string_view utf8, float lineSpacing = 1.0f);
    float lineWidth(std::string_view utf8line);
    struct Quad {
        Vec2 min, max;     // em, block's lower-left corner at the origin, y up
        Vec2 uvMin, uvMax; // in the atlas
    };
    // Whether the text has anything to draw (layout would make a quad).
    bool inks(std::string_view utf8);
    // Appends the glyph quads of a block of lines (out is not cleared).
    void layout(std::string_view utf8, float lineSpacing, TextAlignment alignment, std::vector<Quad>& out);
    Texture& atlas() { return *atlas_; }
    int pixelSize() const { return pixelSize_; }
    int padding() const { return padding_; }

private:
    std::unique_ptr<GlyphRasterizer> raster_;
    bool ok_ = false;
    int pixelSize_, padding_;
    float lineHeight_ = 1.2f, ascent_ = 0.9f, descent_ = -0.25f;
    std::shared_ptr<Texture> atlas_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;
};

// Decodes one UTF-8 code point at `i` and moves past it (bad bytes read as U+FFFD).
char32_t nextCodePoint(std::string_view s, std::size_t& i);

} // namespace eng
