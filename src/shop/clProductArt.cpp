/*
 * Paints the shop's ball pictures pixel by pixel and names them. mProduct splits a product ID into
 * a colour and a pattern, hands both to mBall and caches the texture; mName splits the ID the same
 * way, so picture and name agree. mBall works in ball units, with the centre at 0 and the edge at
 * 1, and layers body, pattern, light, then padlock or gloss, then rim. Most shapes are distances,
 * negative inside, which mCover turns into soft-edged coverage.
 */
#include "shop/clProductArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/core/portable_math.h"
#include "engine/render/texture.h"
#include "ui/framework/clUiArt.h"
#include "ui/framework/clUiBuild.h"

namespace {
using eng::Color;
using eng::Vec2;

Color mRgb(unsigned aHex) {
    return clUiBuild::mRgb(static_cast<int>(aHex));
}
float mCover(float aDistance) {
    return clUiArt::mCoverage(aDistance);
}

// The game's colours: the boat's red, the rings' orange, sand, palm green, sea blue, sky blue,
// the buttons' purple and gold. Each with the colour its pattern is drawn in.
const std::array<std::array<unsigned, 2>, clProductArt::cCOLOURS> kColours{{{0xe03131, 0xffffff},
                                                                            {0xff8c1a, 0xfff1d6},
                                                                            {0xf4dc9a, 0x8a5a2b},
                                                                            {0x2f9e44, 0xd3f9d8},
                                                                            {0x1f7fe0, 0xffd23f},
                                                                            {0x4fc3ff, 0x0b3d91},
                                                                            {0x7a3fe0, 0xffd84a},
                                                                            {0xf59a12, 0x7a1f0b}}};

// Whether the pattern marks a point of the ball (coordinates -1..1 from its centre).
float mPattern(int aPattern, Vec2 p) {
    const float px = 1.0f / 70.0f; // one pixel in ball units, for soft edges
    switch (aPattern) {
    case 0:
        // Adding 2 keeps the argument of fmod positive over the whole picture; a negative one
        // would give a negative remainder and break the repeat at the centre. Stripes are 0.2 wide
        // and come every 0.5.
        return mCover((std::abs(std::fmod(p.y + 2.0f, 0.5f) - 0.25f) - 0.1f) / px); // stripes
    case 1: {                                                                       // dots
        const Vec2 cell = Vec2(std::fmod(p.x + 2.0f, 0.55f), std::fmod(p.y + 2.0f, 0.55f)) - Vec2(0.275f);
        return mCover((glm::length(cell) - 0.12f) / px);
    }
    case 2:
        return mCover((std::abs(p.y - 0.18f * eng::pmath::sin(p.x * 7.0f)) - 0.13f) / px); // a wave
    case 3: {                                                                              // a star
        // The outline's radius swings with the angle between 0.16 and 0.56, five times a turn,
        // which makes five points, one of them towards +x.
        const float a = eng::pmath::atan2(p.y, p.x), r = glm::length(p);
        const float edge = 0.36f + 0.2f * eng::pmath::cos(5.0f * a);
        return mCover((r - edge) / px);
    }
    case 4: { // checks
        // Squares of 0.5 a side, marked where column and row add up to an odd number: (0.6, 0.1)
        // gives 5 + 4 = 9 and is marked, (0.1, 0.1) gives 8 and is not.
        const int cx = static_cast<int>(std::floor((p.x + 2.0f) / 0.5f)),
                  cy = static_cast<int>(std::floor((p.y + 2.0f) / 0.5f));
        return ((cx + cy) & 1) ? 1.0f : 0.0f;
    }
    case 5:
        // The rings lie at radii 0.2, 0.6 and 1.0, each 0.14 wide.
        return mCover((std::abs(std::fmod(glm::length(p) + 2.0f, 0.4f) - 0.2f) - 0.07f) / px); // rings
    default:
        return mCover((std::abs(p.x) + std::abs(p.y) - 0.5f) / px); // a diamond
    }
}

// A ball with a white rim, light from the top-left and a gloss spot.
std::shared_ptr<eng::Texture> mBall(Color aBody, Color aMark, int aPattern, bool aLock) {
    // The radius is 67.2 of the 160 pixels, so the 5 pixel rim ends at 72.2, inside the picture's
    // half width of 80.
    const float s = clProductArt::cSIZE, r = s * 0.42f;
    return clUiArt::mPaint(clProductArt::cSIZE, clProductArt::cSIZE, [=](Vec2 q) {
        const Vec2 c(s * 0.5f, s * 0.5f);
        const float d = glm::length(q - c);
        const Vec2 p = (q - c) / r;
        const float inside = mCover(d - r), rim = mCover(d - r - 5.0f);
        Color col = aBody;
        // A negative pattern leaves the body plain, as mLocked needs.
        if (aPattern >= 0) col = eng::lerp(col, aMark, mPattern(aPattern, p));
        const float light = std::clamp(0.75f + 0.35f * (-p.x * 0.5f + p.y * 0.7f), 0.45f, 1.15f);
        col = {col.r * light, col.g * light, col.b * light, 1};
        if (aLock) {
            // A white padlock: an arched shackle standing on a square body with a keyhole.
            const Vec2 k = p - Vec2(0, 0.05f);
            const float shackle = std::abs(glm::length(k) - 0.24f) - 0.075f;
            // The body's top edge, at y 0.05, is level with the centre of the shackle's ring, so
            // the body hides the ring's lower half; taking the smaller of the two distances joins
            // the shapes.
            const float body = std::max(std::abs(p.x) - 0.36f, std::abs(p.y + 0.22f) - 0.27f);
            const float lock =
                std::min(k.y > 0 ? shackle : std::max(shackle, std::abs(k.x) - 0.33f), body) * r;
            col = eng::lerp(col, Color{0.92f, 0.94f, 0.97f, 1}, mCover(lock));
            col = eng::lerp(col, mRgb(0x3a4250), mCover((glm::length(p + Vec2(0, 0.2f)) - 0.07f) * r));
        } else {
            const float gloss = mCover((glm::length(p - Vec2(-0.35f, 0.42f)) - 0.18f) * r * 0.5f);
            col = eng::lerp(col, Color{1, 1, 1, 1}, gloss * 0.55f);
        }
        Color out = eng::lerp(Color{1, 1, 1, rim}, col, inside);
        out.a = std::max(rim, inside);
        return out;
    });
}

} // namespace

std::shared_ptr<eng::Texture> clProductArt::mProduct(int aProductID) {
    static std::map<int, std::shared_ptr<eng::Texture>> cache;
    auto& t = cache[aProductID];
    if (!t) {
        // ID 13 gives colour 13 % 8 = 5, sky blue, and pattern 13 / 8 = 1, dots. IDs 0 to 55 all
        // differ, 56 looks like 0 again, and so do negative IDs.
        const int id = std::max(0, aProductID);
        const auto& colour = kColours[static_cast<std::size_t>(id % cCOLOURS)];
        t = mBall(mRgb(colour[0]), mRgb(colour[1]), (id / cCOLOURS) % cPATTERNS, false);
    }
    return t;
}

std::string clProductArt::mName(int aProductID) {
    // In the order of the colours and of the patterns above.
    static constexpr std::array<const char*, cCOLOURS> kColourNames{"Coral", "Tangerine", "Sand",   "Palm",
                                                                    "Sea",   "Sky",       "Violet", "Amber"};
    static constexpr std::array<const char*, cPATTERNS> kPatternNames{"Stripes", "Dots",  "Wave",   "Star",
                                                                      "Checks",  "Rings", "Diamond"};
    const int id = std::max(0, aProductID);
    return std::string(kColourNames[static_cast<std::size_t>(id % cCOLOURS)]) + " " +
           kPatternNames[static_cast<std::size_t>((id / cCOLOURS) % cPATTERNS)];
}

std::shared_ptr<eng::Texture> clProductArt::mLocked() {
    static std::shared_ptr<eng::Texture> t = mBall(mRgb(0x5b6472), mRgb(0x5b6472), -1, true);
    return t;
}
