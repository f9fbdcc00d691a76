/*
 * Puts a main font and a list of fallback fonts behind one rasterizer. Opening a font copies the
 * shared file list into its chain, so the list has to be set first: a later change doesn't reach
 * fonts already open. Queries about a character go through one lookup, which tries the main font
 * and then the fallbacks, while the line metrics stay the main font's.
 */
#include "engine/render/glyph_fallback.h"

#include <algorithm>

#include "engine/core/log.h"

namespace eng {
namespace {

std::vector<std::string>& fallbackFiles() {
    static std::vector<std::string> files;
    return files;
}

// The fallbacks are opened when the main font first lacks a character: most texts never need them,
// and a font covering Chinese is a large file.
class FallbackChain : public GlyphRasterizer {
public:
    FallbackChain(std::unique_ptr<GlyphRasterizer> main, std::vector<std::string> files, int pixelSize)
        : main_(std::move(main)), files_(std::move(files)), pixelSize_(pixelSize) {}

    Metrics metrics() const override { return main_->metrics(); }
    bool provides(char32_t c) const override { return source(c) != nullptr; }
    int advance(char32_t c) const override {
        const GlyphRasterizer* s = source(c);
        // A character that no font has still takes the main font's advance.
        return s ? s->advance(c) : main_->advance(c);
    }
    int kerning(char32_t a, char32_t b) const override {
        // Two glyphs from the same fallback get 0 as well.
        return main_->provides(a) && main_->provides(b) ? main_->kerning(a, b) : 0;
    }
    bool render(char32_t c, Bitmap& out) const override {
        const GlyphRasterizer* s = source(c);
        if (!s || !s->render(c, out)) return false;
        if (s == main_.get()) return true;
        // The fallback's bitmap has its baseline at its own ascent: move it to the main font's.
        const int shift = main_->metrics().ascent - s->metrics().ascent;
        const auto width = static_cast<std::size_t>(out.width);
        // With a main ascent of 20 and a fallback's of 16, four empty rows on top bring the
        // baseline from row 16 down to 20.
        if (shift > 0) {
            out.alpha.insert(out.alpha.begin(), static_cast<std::size_t>(shift) * width, 0);
            out.height += shift;
        } else if (shift < 0) {
            // With ascents 16 and 20 the top four rows are cut, along with anything drawn in them.
            // The limit keeps the erase inside a shorter bitmap.
            const int drop = std::min(-shift, out.height);
            out.alpha.erase(out.alpha.begin(),
                            out.alpha.begin() + static_cast<std::ptrdiff_t>(drop * out.width));
            out.height -= drop;
        }
        return out.height > 0;
    }

private:
    const GlyphRasterizer* source(char32_t c) const {
        if (main_->provides(c)) return main_.get();
        // True at most once, since openRest empties the list.
        if (!files_.empty()) openRest();
        for (const auto& f : rest_)
            if (f->provides(c)) return f.get();
        return nullptr;
    }

    void openRest() const {
        for (const std::string& f : files_) {
            std::string why;
            if (auto r = openTrueTypeFont(f, pixelSize_, why))
                rest_.push_back(std::move(r));
            else
                logLine("WARNING: fallback font left out: " + why);
        }
        // Files that failed go too, or each missing character would try and log them again.
        files_.clear();
    }

    std::unique_ptr<GlyphRasterizer> main_;
    mutable std::vector<std::string> files_; // not opened yet
    int pixelSize_;
    mutable std::vector<std::unique_ptr<GlyphRasterizer>> rest_;
};

} // namespace

void setGlyphFallbackFiles(std::vector<std::string> files) {
    fallbackFiles() = std::move(files);
}

std::unique_ptr<GlyphRasterizer> openFontWithFallbacks(const std::string& file, int pixelSize,
                                                       std::string& error) {
    auto main = openTrueTypeFont(file, pixelSize, error);
    if (!main || fallbackFiles().empty()) return main;
    return std::make_unique<FallbackChain>(std::move(main), fallbackFiles(), pixelSize);
}

} // namespace eng
