/*
 * Compares the buttons' triangle shapes with the painted pictures of the same buttons, and counts
 * how much work the triangles cause. A small software sampler finds the colour a shape shows at a
 * point, drawing the solid triangles first and the soft ones over them. The tests walk over pixel
 * centres, sample the shape there and require nearly all of them to match. The last test needs no
 * colours: it lays the bar's triangles over a grid of pixel blocks and limits how often blocks are
 * shaded again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "ui/framework/clUiArt.h"

namespace {

using eng::Color;
using eng::Vec2;

// solid tells whether a solid triangle covers the point; a soft one blended on top later does not
// change it.
struct Shaded {
    Color colour;
    bool solid;
};

// What the shape shows at `p` (0..1 across it): the last triangle drawn there, its corners'
// colours interpolated, the soft ones blended over the solid ones.
std::optional<Shaded> shapeAt(const eng::SpriteShape& s, Vec2 p) {
    std::optional<Shaded> seen;
    auto over = [&](const std::vector<std::uint32_t>& tris, bool solid) {
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            const Vec2 a = s.corners[tris[i]].at, b = s.corners[tris[i + 1]].at,
                       c = s.corners[tris[i + 2]].at;
            // Twice the triangle's signed area. Dividing by it below cancels the sign, so
            // triangles of either winding work; one with almost no area is skipped, as the
            // division would blow up.
            const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
            if (std::fabs(area) < 1e-12f) continue;
            // The weights say how near p is to each corner and add up to 1. For a = (0,0), b =
            // (1,0), c = (0,1) and p = (0.25, 0.5) the area is 1, wb is 0.25, wc is 0.5 and wa is
            // 0.25. A negative weight means that p lies outside.
            const float wb = ((p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y)) / area;
            const float wc = ((b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y)) / area;
            const float wa = 1 - wb - wc;
            if (wa < 0 || wb < 0 || wc < 0) continue;
            const Color ca = eng::unpackColor(s.corners[tris[i]].rgba),
                        cb = eng::unpackColor(s.corners[tris[i + 1]].rgba),
                        cc = eng::unpackColor(s.corners[tris[i + 2]].rgba);
            const Color src{ca.r * wa + cb.r * wb + cc.r * wc, ca.g * wa + cb.g * wb + cc.g * wc,
                            ca.b * wa + cb.b * wb + cc.b * wc, ca.a * wa + cb.a * wb + cc.a * wc};
            // The first triangle hit gives its colour and alpha unblended, and later ones are
            // mixed in by their own alpha. An opaque one therefore replaces what was there.
            if (!seen)
                seen = Shaded{src, solid};
            else
                seen->colour = eng::lerp(seen->colour, src, src.a);
        }
    };
    // The order matters: soft triangles have to find the solid colour already there to blend over
    // it.
    over(s.solid, true);
    over(s.soft, false);
    return seen;
}

struct Case {
    const char* name;
    std::shared_ptr<eng::Texture> painted;
    std::shared_ptr<const eng::SpriteShape> shape;
};

// The shapes of the buttons look as their painted pictures do: pixel for pixel within a few
// levels away from the edges, whole inside and see-through outside.
TEST(ButtonShape, LooksAsThePaintedButtonAndIsWholeInside) {
    const Color top{0.11f, 0.25f, 0.48f, 1}, bottom{0.06f, 0.15f, 0.3f, 1}, gold{1, 0.85f, 0.29f, 1},
        orange{0.96f, 0.6f, 0.07f, 1};
    const Case cases[] = {
        {"bar", clUiArt::mButton(700, 120, top, bottom), clUiArt::mButtonShape(700, 120, top, bottom)},
        {"badge", clUiArt::mRoundButton(gold, orange), clUiArt::mRoundButtonShape(gold, orange)},
        {"small", clUiArt::mButton(200, 90, gold, orange), clUiArt::mButtonShape(200, 90, gold, orange)}};
    for (const Case& c : cases) {
        const eng::SpriteShape& s = *c.shape;
        // Corners are fractions of the button's size, so one outside 0 to 1 would draw beyond its
        // edges.
        for (const auto& corner : s.corners) {
            EXPECT_TRUE(corner.at.x >= 0 && corner.at.x <= 1 && corner.at.y >= 0 && corner.at.y <= 1)
                << c.name;
        }
        for (std::uint32_t i : s.solid)
            EXPECT_EQ(eng::unpackColor(s.corners[i].rgba).a, 1.0f) << c.name;
        const int w = c.painted->width(), h = c.painted->height();
        int compared = 0, solid = 0, near = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Color want = c.painted->getPixel(x, y);
                // Pixels beside a change in the picture are where sampling at their centre and
                // interpolating differ most: compare those that are alike their neighbours.
                bool flat = x > 0 && y > 0 && x + 1 < w && y + 1 < h;
                for (int dy = -1; flat && dy <= 1; ++dy)
                    for (int dx = -1; flat && dx <= 1; ++dx) {
                        const Color n = c.painted->getPixel(x + dx, y + dy);
                        flat = std::fabs(n.r - want.r) + std::fabs(n.g - want.g) + std::fabs(n.b - want.b) +
                                   std::fabs(n.a - want.a) <
                               0.06f;
                    }
                // Sampled at the pixel's centre: column 0 of a 700 wide picture is 0.5 / 700
                // across.
                const auto got = shapeAt(s, Vec2((static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                                                 (static_cast<float>(y) + 0.5f) / static_cast<float>(h)));
                if (want.a >= 1.0f && flat) {
                    ASSERT_TRUE(got) << c.name << " leaves out " << x << "," << y;
                    solid += got->solid ? 1 : 0;
                }
                if (!flat) continue;
                // Where no triangle covers the point, the shape shows nothing, which matches a
                // transparent pixel in the picture.
                const Color g = got ? got->colour : Color::clear();
                ++compared;
                // Colours are multiplied by alpha before comparing, so the hidden colour of a
                // transparent pixel does not count as a difference.
                const float off =
                    std::max({std::fabs(g.r * g.a - want.r * want.a), std::fabs(g.g * g.a - want.g * want.a),
                              std::fabs(g.b * g.a - want.b * want.a), std::fabs(g.a - want.a)});
                near += off <= 3.0f / 255 ? 1 : 0;
            }
        // Nearly every even pixel alike, and most of the body drawn whole.
        EXPECT_GT(near, compared * 99 / 100) << c.name;
        // solid counts opaque pixels alone, while compared also holds the flat transparent ones
        // around the button.
        EXPECT_GT(solid, compared / 3) << c.name;
    }
}

} // namespace

namespace {

// A see-through groove on the bar is drawn whole, in the colour it would blend to over the bar.
TEST(ButtonShape, AnInsetIsWholeAndShowsItsColourOverTheButton) {
    const Color top{0.11f, 0.25f, 0.48f, 1}, bottom{0.06f, 0.15f, 0.3f, 1}, over{0.04f, 0.1f, 0.2f, 0.9f};
    const Vec2 low{140, 52}, high{560, 92};
    const auto painted = clUiArt::mButton(700, 120, top, bottom);
    const auto inset = clUiArt::mButtonInsetShape(700, 120, top, bottom, low, high, over);
    // With no soft triangles the groove needs no blending when drawn; its colour has to hold the
    // bar beneath it already.
    EXPECT_TRUE(inset->soft.empty());
    int compared = 0, near = 0;
    // All 40 rows and every seventh column, 60 of them, make 2400 samples, of which more than 2280
    // must match.
    for (int y = static_cast<int>(low.y); y < static_cast<int>(high.y); ++y)
        for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); x += 7) {
            const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // The inset's corners run from 0 to 1 across the groove, not across the bar, so the
            // pixel is first measured from low.
            const auto got = shapeAt(*inset, (p - low) / (high - low));
            ASSERT_TRUE(got && got->solid) << x << "," << y;
            // At an alpha of 0.9 the expected colour is nine tenths groove and one tenth of the
            // bar at that pixel.
            const Color want = eng::lerp(painted->getPixel(x, y), over, over.a);
            ++compared;
            near += std::fabs(got->colour.r - want.r) + std::fabs(got->colour.g - want.g) +
                                std::fabs(got->colour.b - want.b) <=
                            4.0f / 255
                        ? 1
                        : 0;
        }
    EXPECT_GT(near, compared * 95 / 100);
}

} // namespace

namespace {

// The rasteriser shades each 4x4 pixel block once for every triangle that touches it: the bar,
// seen on every race frame, shades its blocks not twice over: its edge bands share theirs, its
// inside is not cut into slivers.
TEST(ButtonShape, TheBarShadesFewBlocksTwice) {
    const auto bar = clUiArt::mButtonShape(700, 120, {0.11f, 0.25f, 0.48f, 1}, {0.06f, 0.15f, 0.3f, 1});
    constexpr int cW = 700, cH = 120, cBLOCK = 4;
    // 700 and 120 both divide by 4, so the grid is 175 by 30 blocks, 5250 in all, with none cut
    // off at the edges.
    std::vector<int> covered((cW / cBLOCK) * (cH / cBLOCK), 0);
    long shaded = 0;
    for (const auto* tris : {&bar->solid, &bar->soft})
        for (std::size_t i = 0; i + 2 < tris->size(); i += 3) {
            Vec2 p[3];
            for (int j = 0; j < 3; ++j)
                p[j] = bar->corners[(*tris)[i + static_cast<std::size_t>(j)]].at * Vec2(cW, cH);
            const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
            // Kept per triangle, so a block counts once for a triangle however many of its pixels
            // are inside.
            std::vector<bool> touched(covered.size(), false);
            const Vec2 lo = glm::min(p[0], glm::min(p[1], p[2])), hi = glm::max(p[0], glm::max(p[1], p[2]));
            // The triangle's bounds are cut to the picture, which keeps the block index below
            // within the grid.
            for (int y = std::max(0, static_cast<int>(lo.y)); y < std::min(cH, static_cast<int>(hi.y) + 1);
                 ++y)
                for (int x = std::max(0, static_cast<int>(lo.x));
                     x < std::min(cW, static_cast<int>(hi.x) + 1); ++x) {
                    const Vec2 c{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                    bool inside = std::fabs(area) > 1e-6f;
                    for (int j = 0; j < 3 && inside; ++j) {
                        const Vec2 a = p[j], b = p[(j + 1) % 3];
                        // The centre is inside when it lies on the same side of all three edges;
                        // multiplying by the area makes that hold for both windings. A centre
                        // exactly on an edge counts as outside.
                        inside = ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * area > 0;
                    }
                    if (inside)
                        touched[static_cast<std::size_t>((y / cBLOCK) * (cW / cBLOCK) + x / cBLOCK)] = true;
                }
            // shaded grows with each triangle that touches a block, while covered only notes that
            // some triangle did.
            for (std::size_t b = 0; b < touched.size(); ++b)
                if (touched[b]) ++shaded, covered[b] = 1;
        }
    long blocks = 0;
    for (int c : covered)
        blocks += c;
    // If all 5250 blocks were covered, fewer than 8400 shadings would be allowed. A shape that
    // covers nothing fails as well, since 0 is not less than 0.
    EXPECT_LT(static_cast<double>(shaded), 1.6 * static_cast<double>(blocks))
        << shaded << " shaded for " << blocks;
}

} // namespace
