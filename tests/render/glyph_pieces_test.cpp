// A glyph is drawn as the parts of its padded box that can show: every texel the letter or the
// widest outline reaches is drawn, with the neighbours filtering reads, no pixel twice, and the
// empty corners and gaps of a box are left out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/font.h"

namespace {

struct TexelBox {
    int x0, y0, x1, y1;
    bool holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

TexelBox texelsOf(eng::Vec2 uvMin, eng::Vec2 uvMax, int size) {
    auto at = [&](float v) { return static_cast<int>(std::lround(v * static_cast<float>(size))); };
    return {at(uvMin.x), at(uvMin.y), at(uvMax.x), at(uvMax.y)};
}

TEST(GlyphPieces, DrawEveryTexelThatCanShowOnceAndLeaveOutTheEmptyRest) {
    eng::Font font("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"); // fonts-dejavu-core
    ASSERT_TRUE(font.ok());
    const int size = font.atlas().width(), pad = font.padding();
    const auto& texels = font.atlas().pixels(); // coverage and nearness, two bytes a texel
    long boxArea = 0, drawnArea = 0;
    for (char32_t c : std::u32string(U"Fantastic!Levlomp.TW@ij%")) {
        const eng::Font::Glyph* g = font.glyph(c);
        ASSERT_NE(g, nullptr);
        ASSERT_FALSE(g->pieces.empty());
        const TexelBox box = texelsOf(g->uvMin, g->uvMax, size);
        std::vector<TexelBox> pieces;
        for (const auto& p : g->pieces) {
            pieces.push_back(texelsOf(p.uvMin, p.uvMax, size));
            // Where it stands agrees with what it reads.
            EXPECT_NEAR((p.max.x - p.min.x) * static_cast<float>(font.pixelSize()),
                        static_cast<float>(pieces.back().x1 - pieces.back().x0), 1e-3f);
            EXPECT_NEAR((p.min.y - g->offset.y) * static_cast<float>(font.pixelSize()),
                        static_cast<float>(pieces.back().y0 - box.y0), 1e-3f);
        }
        boxArea += static_cast<long>(box.x1 - box.x0) * (box.y1 - box.y0);
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x) {
                int drawn = 0;
                for (const auto& p : pieces) drawn += p.holds(x, y);
                ASSERT_LE(drawn, 1) << "glyph U+" << std::hex << static_cast<int>(c);
                drawnArea += drawn;
                const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 2;
                const bool shows = texels[i] > 0 || texels[i + 1] * 2 * pad > 255;
                if (!shows) continue;
                for (int ny = std::max(box.y0, y - 1); ny <= std::min(box.y1 - 1, y + 1); ++ny)
                    for (int nx = std::max(box.x0, x - 1); nx <= std::min(box.x1 - 1, x + 1); ++nx) {
                        bool in = false;
                        for (const auto& p : pieces) in = in || p.holds(nx, ny);
                        ASSERT_TRUE(in) << "glyph U+" << std::hex << static_cast<int>(c) << " texel " << std::dec << nx - box.x0
                                        << "," << ny - box.y0;
                    }
            }
    }
    EXPECT_LT(static_cast<double>(drawnArea), 0.9 * static_cast<double>(boxArea));
}

} // namespace
