#include "engine/render/font.h"

#include <algorithm>

#include "engine/core/log.h"

namespace eng {
namespace {
constexpr int kAtlasSize = 1024;
std::string& defaultFile() {
    static std::string file;
    return file;
}
std::unique_ptr<Font>& defaultInstance() {
    static std::unique_ptr<Font> font;
    return font;
}
} // namespace

char32_t nextCodePoint(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i++);
    if (c < 0x80) return c;
    int extra = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : -1;
    if (extra < 0) return 0xfffd;
    char32_t cp = c & (0x3f >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (byte(i) & 0xc0) != 0x80) return 0xfffd;
        cp = (cp << 6) | (byte(i++) & 0x3f);
    }
    return cp;
}

Font& Font::defaultFont() {
    std::unique_ptr<Font>& font = defaultInstance();
    if (!font) font = std::make_unique<Font>(defaultFile());
    return *font;
}

void Font::setDefaultFile(std::string file) {
    if (file == defaultFile()) return;
    defaultFile() = std::move(file);
    defaultInstance().reset();
}

Font::Font(const std::string& file, int pixelSize, int padding) : pixelSize_(pixelSize), padding_(padding) {
    atlas_ = std::make_shared<Texture>(kAtlasSize, kAtlasSize);
    atlas_->setFormat(TextureFormat::Alpha8);
    penX_ = penY_ = padding_;
    if (file.empty()) {
        logLine("ERROR: no font named: text lays out nothing");
        return;
    }
    std::string error;
    raster_ = openTrueTypeFont(file, pixelSize, error);
    if (!raster_) {
        logLine("ERROR: " + error);
        return;
    }
    ok_ = true;
    const GlyphRasterizer::Metrics m = raster_->metrics();
    float px = static_cast<float>(pixelSize);
    ascent_ = static_cast<float>(m.ascent) / px;
    descent_ = static_cast<float>(m.descent) / px;
    lineHeight_ = static_cast<float>(m.lineSkip) / px;
}

Font::~Font() = default;

const Font::Glyph* Font::glyph(char32_t c) {
    if (auto it = glyphs_.find(c); it != glyphs_.end()) return &it->second;
    if (!ok_) return nullptr;
    if (!raster_->provides(c)) {
        if (c == U'?') return nullptr;
        const Glyph* q = glyph(U'?');
        if (q) glyphs_[c] = *q;
        return q;
    }
    float px = static_cast<float>(pixelSize_);
    Glyph g;
    g.advance = static_cast<float>(raster_->advance(c)) / px;
    GlyphRasterizer::Bitmap bitmap;
    if (c != U' ' && raster_->render(c, bitmap)) {
        int w = bitmap.width, h = bitmap.height, pad = padding_;
        if (penX_ + w + pad > kAtlasSize) {
            penX_ = pad;
            penY_ += rowHeight_ + pad;
            rowHeight_ = 0;
        }
        if (penY_ + h + pad <= kAtlasSize) {
            // The atlas's rows run from the bottom; the bitmap's from the top.
            std::vector<std::uint8_t>& px8 = const_cast<std::vector<std::uint8_t>&>(atlas_->pixels());
            for (int y = 0; y < h; ++y) {
                int ay = penY_ + (h - 1 - y);
                std::copy_n(bitmap.alpha.data() + static_cast<std::size_t>(y * w), w,
                            px8.data() + static_cast<std::size_t>(ay * kAtlasSize + penX_));
            }
            atlas_->apply();
            // Pad the quad by the outline's room on every side.
            float inv = 1.0f / kAtlasSize;
            g.uvMin = Vec2(static_cast<float>(penX_ - pad) * inv, static_cast<float>(penY_ - pad) * inv);
            g.uvMax = Vec2(static_cast<float>(penX_ + w + pad) * inv, static_cast<float>(penY_ + h + pad) * inv);
            g.size = Vec2(static_cast<float>(w + 2 * pad), static_cast<float>(h + 2 * pad)) / px;
            // The bitmap spans the font's whole height with the baseline at the ascent.
            g.offset = Vec2(static_cast<float>(-pad), static_cast<float>(raster_->metrics().ascent - h - pad)) / px;
            penX_ += w + pad;
            rowHeight_ = std::max(rowHeight_, h + pad);
        } else {
            logLine("WARNING: glyph atlas full");
        }
    }
    return &(glyphs_[c] = g);
}

float Font::kerning(char32_t a, char32_t b) const {
    if (!ok_) return 0;
    return static_cast<float>(raster_->kerning(a, b)) / static_cast<float>(pixelSize_);
}

float Font::lineWidth(std::string_view line) {
    float w = 0;
    char32_t prev = 0;
    for (std::size_t i = 0; i < line.size();) {
        char32_t c = nextCodePoint(line, i);
        if (c == U'\n') break;
        const Glyph* g = glyph(c);
        if (!g) continue;
        if (prev) w += kerning(prev, c);
        w += g->advance;
        prev = c;
    }
    return w;
}

Vec2 Font::measure(std::string_view text, float lineSpacing) {
    if (text.empty()) return {0, 0};
    float w = 0;
    int lines = 1;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == '\n') {
            w = std::max(w, lineWidth(text.substr(start, i - start)));
            if (i < text.size()) ++lines;
            start = i + 1;
        }
    return {w, lineHeight_ * lineSpacing * static_cast<float>(lines - 1) + (ascent_ - descent_)};
}

} // namespace eng

namespace eng {

bool Font::inks(std::string_view text) {
    if (!ok_) return false;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = nextCodePoint(text, i);
        if (c == U'\n') continue;
        const Glyph* g = glyph(c);
        if (g && g->size.x > 0) return true;
    }
    return false;
}

void Font::layout(std::string_view text, float lineSpacing, TextAlignment alignment, std::vector<Quad>& out) {
    if (text.empty() || !ok_) return;
    Vec2 block = measure(text, lineSpacing);
    float baseline = block.y - ascent_;
    std::size_t start = 0;
    for (std::size_t e = 0; e <= text.size(); ++e) {
        if (e < text.size() && text[e] != '\n') continue;
        std::string_view line = text.substr(start, e - start);
        float w = lineWidth(line);
        float x = alignment == TextAlignment::Left ? 0 : (alignment == TextAlignment::Center ? (block.x - w) * 0.5f : block.x - w);
        char32_t prev = 0;
        for (std::size_t i = 0; i < line.size();) {
            char32_t c = nextCodePoint(line, i);
            const Glyph* g = glyph(c);
            if (!g) continue;
            if (prev) x += kerning(prev, c);
            if (g->size.x > 0) {
                Vec2 mn(x + g->offset.x, baseline + g->offset.y);
                out.push_back({mn, mn + g->size, g->uvMin, g->uvMax});
            }
            x += g->advance;
            prev = c;
        }
        baseline -= lineHeight_ * lineSpacing;
        start = e + 1;
    }
}

} // namespace eng
