// Glyphs through SDL2_ttf: each one rendered white and blended, of which the atlas keeps the alpha.
#include <SDL2/SDL_ttf.h>

#include "engine/render/glyph_rasterizer.h"

namespace eng {
namespace {

// Owns one open TTF_Font and answers the GlyphRasterizer calls from it; copying is deleted because
// two owners would close the same font twice.
class TtfRasterizer : public GlyphRasterizer {
public:
    explicit TtfRasterizer(TTF_Font* font) : font_(font) {}
    ~TtfRasterizer() override {
        // TTF_CloseFont must not run once the library has shut down, so the close is skipped then.
        if (TTF_WasInit()) TTF_CloseFont(font_);
    }
    TtfRasterizer(const TtfRasterizer&) = delete;
    TtfRasterizer& operator=(const TtfRasterizer&) = delete;

    Metrics metrics() const override { return {TTF_FontAscent(font_), TTF_FontDescent(font_), TTF_FontLineSkip(font_)}; }
    bool provides(char32_t c) const override { return TTF_GlyphIsProvided32(font_, static_cast<Uint32>(c)) != 0; }
    int advance(char32_t c) const override {
        // advance stays 0 if the metrics call fails before writing it.
        int minx, maxx, miny, maxy, advance = 0;
        TTF_GlyphMetrics32(font_, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance);
        return advance;
    }
    int kerning(char32_t a, char32_t b) const override {
        return TTF_GetFontKerningSizeGlyphs32(font_, static_cast<Uint32>(a), static_cast<Uint32>(b));
    }

    // Fills out with one alpha byte per pixel, rows packed from the top; when it returns false,
    // out is untouched.
    bool render(char32_t c, Bitmap& out) const override {
        SDL_Color white{255, 255, 255, 255};
        SDL_Surface* s = TTF_RenderGlyph32_Blended(font_, static_cast<Uint32>(c), white);
        if (!s) return false;
        // Fixes the byte order as R, G, B, A whatever the machine's endianness, so alpha is byte 3
        // of each pixel.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!rgba) return false;
        out.width = rgba->w;
        out.height = rgba->h;
        out.alpha.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
        SDL_LockSurface(rgba);
        for (int y = 0; y < out.height; ++y) {
            // Rows are stepped by pitch, which may exceed w * 4. At width 5, pixel (2, 1) reads
            // byte 11 of row 1 and lands at index 7.
            const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < out.width; ++x)
                out.alpha[static_cast<std::size_t>(y * out.width + x)] = row[x * 4 + 3];
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
        return true;
    }

private:
    TTF_Font* font_;
};

} // namespace

std::unique_ptr<GlyphRasterizer> openTrueTypeFont(const std::string& file, int pixelSize, std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("fonts unavailable: ") + TTF_GetError();
        return nullptr;
    }
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (!f) {
        error = "cannot load font " + file + ": " + TTF_GetError();
        return nullptr;
    }
    // The rasterizer takes over the font and closes it.
    return std::make_unique<TtfRasterizer>(f);
}

} // namespace eng
