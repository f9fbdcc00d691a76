#include "engine/render/font.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/glyph_fallback.h"

namespace eng {
namespace {
constexpr int kAtlasSize = 1024;
// Clear texels between two glyphs' padded boxes: filtering at a quad's edge reads no neighbour.
constexpr int kGutter = 2;

// Squared distances along one line (every stride-th value of f) to the nearest zero of f (0 on
// the glyph, a large number off it), into out: the lower envelope of parabolas.
void distanceLine(const float* f, int n, int stride, float* out, std::vector<int>& v, std::vector<float>& z) {
    v.assign(static_cast<std::size_t>(n), 0);
    z.assign(static_cast<std::size_t>(n) + 1, 0.0f);
    auto at = [&](int q) { return f[static_cast<std::ptrdiff_t>(q) * stride]; };
    auto cross = [&](int q, int p) {
        return ((at(q) + static_cast<float>(q * q)) - (at(p) + static_cast<float>(p * p))) /
               static_cast<float>(2 * q - 2 * p);
    };
    std::size_t k = 0;
    z[0] = -1e30f;
    z[1] = 1e30f;
    for (int q = 1; q < n; ++q) {
        float s = cross(q, v[k]);
        while (s <= z[k])
            s = cross(q, v[--k]); // z[0] is below every crossing: k stays >= 0
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = 1e30f;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < static_cast<float>(q))
            ++k;
        const int p = v[k];
        out[q] = static_cast<float>((q - p) * (q - p)) + at(p);
    }
}

// Nearness to the glyph for each texel of its padded box (rows from the top, w x h), 255 on the
// glyph falling to 0 at `pad` texels from it: what the outline is drawn from.
std::vector<std::uint8_t> nearness(const std::vector<std::uint8_t>& coverage, int w, int h, int pad) {
    std::vector<float> d(static_cast<std::size_t>(w * h)), line(static_cast<std::size_t>(std::max(w, h)));
    for (std::size_t i = 0; i < d.size(); ++i)
        d[i] = coverage[i] >= 128 ? 0.0f : 1e7f; // beyond any box's squared size, exact in a float
    std::vector<int> v;
    std::vector<float> z;
    for (int x = 0; x < w; ++x) {
        distanceLine(d.data() + x, h, w, line.data(), v, z);
        for (int y = 0; y < h; ++y)
            d[static_cast<std::size_t>(y * w + x)] = line[static_cast<std::size_t>(y)];
    }
    for (int y = 0; y < h; ++y) {
        float* row = d.data() + static_cast<std::ptrdiff_t>(y) * w;
        distanceLine(row, w, 1, line.data(), v, z);
        std::copy_n(line.data(), w, row);
    }
    std::vector<std::uint8_t> out(d.size());
    for (std::size_t i = 0; i < d.size(); ++i) {
        // From the texel's centre to the glyph's edge, half a texel short of the nearest centre on it;
        // a partly covered texel is nearer by its coverage.
        float away = coverage[i] >= 128 ? 0.0f : std::max(0.0f, std::sqrt(d[i]) - 0.5f);
        if (coverage[i] > 0) away = std::min(away, 1.0f - static_cast<float>(coverage[i]) / 255.0f);
        out[i] = static_cast<std::uint8_t>(
            std::lround(255.0f * std::clamp(1.0f - away / static_cast<float>(pad), 0.0f, 1.0f)));
    }
    return out;
}
// The rows and columns of a bitmap (w x h, rows from the top) that hold any ink: [x0, x1) x [y0, y1),
// empty when none do.
struct Ink {
    int x0, y0, x1, y1;
    bool empty() const { return x1 <= x0; }
};
Ink inkOf(const std::vector<std::uint8_t>& alpha, int w, int h) {
    Ink ink{w, h, 0, 0};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (alpha[static_cast<std::size_t>(y * w + x)]) {
                ink.x0 = std::min(ink.x0, x);
                ink.x1 = std::max(ink.x1, x + 1);
                ink.y0 = std::min(ink.y0, y);
                ink.y1 = std::max(ink.y1, y + 1);
            }
    return ink;
}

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
    atlas_ = std::make_shared<Texture>(kAtlasSize, kAtlasSize, TextureFormat::RG8);
    atlas_->setRowsInUse(0); // filled from the bottom up, glyph row after glyph row
    penX_ = penY_ = padding_ + kGutter;
    if (file.empty()) {
        logLine("ERROR: no font named: text lays out nothing");
        return;
    }
    std::string error;
    raster_ = openFontWithFallbacks(file, pixelSize, error);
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
    // Only the ink and the outline's room around it go into the atlas: the bitmap spans the
    // font's whole height, and every empty texel of a quad would still be shaded and blended.
    const Ink ink = c != U' ' && raster_->render(c, bitmap) ? inkOf(bitmap.alpha, bitmap.width, bitmap.height)
                                                            : Ink{0, 0, 0, 0};
    if (!ink.empty()) {
        int w = ink.x1 - ink.x0, h = ink.y1 - ink.y0, pad = padding_;
        if (penX_ + w + pad + kGutter > kAtlasSize) {
            penX_ = pad + kGutter;
            penY_ += rowHeight_ + 2 * pad + kGutter;
            rowHeight_ = 0;
        }
        if (penY_ + h + pad <= kAtlasSize) {
            // The padded box: the glyph's coverage and its nearness, rows from the top.
            const int bw = w + 2 * pad, bh = h + 2 * pad;
            std::vector<std::uint8_t> box(static_cast<std::size_t>(bw * bh), 0);
            for (int y = 0; y < h; ++y)
                std::copy_n(bitmap.alpha.data() +
                                static_cast<std::size_t>((ink.y0 + y) * bitmap.width + ink.x0),
                            w, box.data() + static_cast<std::size_t>((y + pad) * bw + pad));
            const std::vector<std::uint8_t> near = nearness(box, bw, bh, pad);
            // The atlas's rows run from the bottom; the box's from the top.
            Texture::Pixels& texels = const_cast<Texture::Pixels&>(atlas_->pixels());
            for (int y = 0; y < bh; ++y) {
                const std::size_t ay = static_cast<std::size_t>(penY_ - pad + (bh - 1 - y));
                for (int x = 0; x < bw; ++x) {
                    const std::size_t src = static_cast<std::size_t>(y * bw + x);
                    const std::size_t dst = (ay * kAtlasSize + static_cast<std::size_t>(penX_ - pad + x)) * 2;
                    texels[dst] = box[src];
                    texels[dst + 1] = near[src];
                }
            }
            // Up to the clear gutter above the box, which filtering at the quad's top edge reads.
            atlas_->setRowsInUse(std::max(atlas_->rowsInUse(), penY_ + h + pad + kGutter));
            atlas_->apply();
            // Pad the quad by the outline's room on every side.
            float inv = 1.0f / kAtlasSize;
            g.uvMin = Vec2(static_cast<float>(penX_ - pad) * inv, static_cast<float>(penY_ - pad) * inv);
            g.uvMax =
                Vec2(static_cast<float>(penX_ + w + pad) * inv, static_cast<float>(penY_ + h + pad) * inv);
            g.size = Vec2(static_cast<float>(w + 2 * pad), static_cast<float>(h + 2 * pad)) / px;
            // The bitmap's baseline is `ascent` rows down from its top.
            g.offset = Vec2(static_cast<float>(ink.x0 - pad),
                            static_cast<float>(raster_->metrics().ascent - ink.y1 - pad)) /
                       px;
            penX_ += w + 2 * pad + kGutter;
            rowHeight_ = std::max(rowHeight_, h);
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
        float x = alignment == TextAlignment::Left
                      ? 0
                      : (alignment == TextAlignment::Center ? (block.x - w) * 0.5f : block.x - w);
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
