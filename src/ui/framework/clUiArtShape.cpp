// The buttons as coloured triangles (clUiButtonLook::mShape): the body inside its soft edge is whole and
// drawn without blending; only the one-pixel edge and the shadow under the foot are blended. Colours change
// linearly across every triangle as they do across the painted picture, and the gloss line is a
// cut, so the two look alike.
#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "engine/core/portable_math.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "ui/framework/clUiArt.h"
#include "ui/framework/clUiButtonLook.h"

namespace {

using eng::Color;
using eng::Vec2;

// Corners per quarter of the rounded edge: a fraction of a pixel from the true curve at the
// sizes the interface shows them.
constexpr int cARC = 8;
constexpr int cAROUND = 4 * (cARC + 1);

struct Point {
    Vec2 at;        // pixels
    float distance; // from the body's edge, negative inside
};

class ShapeBuilder {
public:
    ShapeBuilder(const clUiButtonLook& aLook, Vec2 aSize) : look_(aLook), size_(aSize) {}

    eng::SpriteShape mBuild() {
        // Whole: the inside up to the rim, the rim coming in, the rim up to its soft edge.
        mInner(shape_.solid);
        mRing(-clUiButtonLook::cRIM, -clUiButtonLook::cRIM + clUiButtonLook::cRIM_SOFT, shape_.solid);
        mRing(-clUiButtonLook::cRIM + clUiButtonLook::cRIM_SOFT, -0.5f, shape_.solid);
        // Blended: the shadow that shows below the foot (the body moved down, less the body), then
        // the edge over it.
        const Vec2 drop{0, clUiButtonLook::cSHADOW_DROP};
        const Color shade{0, 0, 0, clUiButtonLook::cSHADOW}, none{0, 0, 0, 0};
        for (int k = 2 * (cARC + 1); k + 1 < cAROUND; ++k) {
            const Vec2 a = mEdge(-0.5f, k), b = mEdge(-0.5f, k + 1);
            if (mSame(a, b)) continue;
            mQuad({a, b, b - drop, a - drop}, {shade, shade, shade, shade}, shape_.soft);
            mQuad({a - drop, b - drop, mEdge(0.5f, k + 1) - drop, mEdge(0.5f, k) - drop},
                  {shade, shade, none, none}, shape_.soft);
        }
        mRing(-0.5f, 0.5f, shape_.soft);
        return std::move(shape_);
    }

    // A see-through rectangle on the body's even inside, its colour over the body's worked out
    // here: whole, on the rectangle's own 0..1.
    eng::SpriteShape mInset(Vec2 aLow, Vec2 aHigh, const Color& aOver) {
        over_ = aOver;
        origin_ = aLow;
        const float inside = -2 * clUiButtonLook::cRIM; // clear of the rim
        mPolygon({{aLow, inside}, {{aHigh.x, aLow.y}, inside}, {aHigh, inside}, {{aLow.x, aHigh.y}, inside}},
                 shape_.solid);
        return std::move(shape_);
    }

private:
    // The point `k` of the outline at `aDistance` from the body's edge, anticlockwise from the
    // right end of the top-right corner.
    Vec2 mEdge(float aDistance, int k) const {
        const int quarter = k / (cARC + 1), step = k % (cARC + 1);
        const float angle = (static_cast<float>(quarter) + static_cast<float>(step) / cARC) * 1.5707964f;
        const Vec2 core = look_.half - Vec2(look_.radius);
        const Vec2 side{quarter == 0 || quarter == 3 ? 1.0f : -1.0f, quarter < 2 ? 1.0f : -1.0f};
        return look_.centre + side * core +
               (look_.radius + aDistance) * Vec2(eng::pmath::cos(angle), eng::pmath::sin(angle));
    }
    static bool mSame(Vec2 a, Vec2 b) { return glm::distance(a, b) < 1e-4f; }

    Color mColour(const Point& p, bool aGlossy) const {
        Color c = eng::lerp(look_.mInside(look_.mHeightAt(p.at.y), aGlossy, p.distance), over_, over_.a);
        c.a = clUiArt::mCoverage(p.distance);
        return c;
    }

    // Neighbouring triangles share their corners where position and colour agree.
    std::uint32_t mCorner(Vec2 aAt, const Color& aColour) {
        const eng::SpriteShape::Corner c{(aAt - origin_) / size_, eng::packColor(aColour)};
        const auto [it, added] = known_.try_emplace(std::make_tuple(c.at.x, c.at.y, c.rgba),
                                                    static_cast<std::uint32_t>(shape_.corners.size()));
        if (added) shape_.corners.push_back(c);
        return it->second;
    }
    void mFan(const std::vector<std::uint32_t>& aCorners, std::vector<std::uint32_t>& aInto) {
        for (std::size_t i = 1; i + 1 < aCorners.size(); ++i)
            aInto.insert(aInto.end(), {aCorners[0], aCorners[i], aCorners[i + 1]});
    }
    void mQuad(const std::array<Vec2, 4>& aAt, const std::array<Color, 4>& aColour,
               std::vector<std::uint32_t>& aInto) {
        std::vector<std::uint32_t> c;
        for (int i = 0; i < 4; ++i)
            c.push_back(mCorner(aAt[static_cast<std::size_t>(i)], aColour[static_cast<std::size_t>(i)]));
        mFan(c, aInto);
    }

    // A convex polygon of the body, cut at the gloss line: each side takes its own colours there.
    void mPolygon(const std::vector<Point>& aPolygon, std::vector<std::uint32_t>& aInto) {
        const float cut = look_.mGlossY();
        for (bool glossy : {false, true}) {
            auto keep = [&](const Point& p) { return glossy ? p.at.y >= cut : p.at.y <= cut; };
            std::vector<std::uint32_t> corners;
            for (std::size_t i = 0; i < aPolygon.size(); ++i) {
                const Point& a = aPolygon[i];
                const Point& b = aPolygon[(i + 1) % aPolygon.size()];
                if (keep(a)) corners.push_back(mCorner(a.at, mColour(a, glossy)));
                if ((a.at.y < cut) != (b.at.y < cut) && a.at.y != cut && b.at.y != cut) {
                    const float t = (cut - a.at.y) / (b.at.y - a.at.y);
                    const Point x{a.at + (b.at - a.at) * t, a.distance + (b.distance - a.distance) * t};
                    corners.push_back(mCorner(x.at, mColour(x, glossy)));
                }
            }
            if (corners.size() >= 3) mFan(corners, aInto);
        }
    }
    // The inside up to the rim: a middle between the corners' centres and a cap at each end, fanned
    // from its straight side at the gloss line. The rasteriser shades each 4x4 pixel block once for
    // every triangle that touches it, so no triangle may be a sliver the body's length.
    void mInner(std::vector<std::uint32_t>& aInto) {
        const float d = -clUiButtonLook::cRIM, cut = look_.mGlossY();
        const float core = look_.half.x - look_.radius, left = look_.centre.x - core,
                    right = look_.centre.x + core;
        auto cap = [&](float aX, int aFrom) {
            std::vector<Point> p{{{aX, cut}, d}};
            for (int i = 0; i < 2 * (cARC + 1); ++i) {
                const Vec2 at = mEdge(d, (aFrom + i) % cAROUND);
                if (!mSame(p.back().at, at)) p.push_back({at, d});
            }
            mPolygon(p, aInto);
        };
        cap(left, cARC + 1);
        cap(right, 3 * (cARC + 1));
        if (core > 0)
            mPolygon({{mEdge(d, 3 * cARC + 2), d},
                      {mEdge(d, 3 * cARC + 3), d},
                      {mEdge(d, cARC), d},
                      {mEdge(d, cARC + 1), d}},
                     aInto);
    }
    // The band between two outlines.
    void mRing(float aFrom, float aTo, std::vector<std::uint32_t>& aInto) {
        for (int k = 0; k < cAROUND; ++k) {
            const int n = (k + 1) % cAROUND;
            if (mSame(mEdge(aFrom, k), mEdge(aFrom, n))) continue;
            mPolygon({{mEdge(aFrom, k), aFrom},
                      {mEdge(aTo, k), aTo},
                      {mEdge(aTo, n), aTo},
                      {mEdge(aFrom, n), aFrom}},
                     aInto);
        }
    }

    clUiButtonLook look_;
    Vec2 origin_{0, 0}, size_; // of the picture, in its pixels
    Color over_{0, 0, 0, 0};
    eng::SpriteShape shape_;
    std::map<std::tuple<float, float, std::uint32_t>, std::uint32_t> known_;
};

} // namespace

eng::SpriteShape clUiButtonLook::mShape(eng::Vec2 aSize) const {
    return ShapeBuilder(*this, aSize).mBuild();
}

eng::SpriteShape clUiButtonLook::mInsetShape(eng::Vec2 aLow, eng::Vec2 aHigh, eng::Color aOver) const {
    return ShapeBuilder(*this, aHigh - aLow).mInset(aLow, aHigh, aOver);
}
