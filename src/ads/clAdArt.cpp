/*
 * Paints the ad pictures pixel by pixel: mCreatives() gives clUiArt::mPaint a function from a
 * point to a colour, and mCard does the same with mScene. Shapes are laid over the colour so far
 * from back to front, mostly from a signed distance in pixels that is negative inside, so a later
 * shape covers an earlier one.
 */
#include "ads/clAdArt.h"

#include <algorithm>
#include <cmath>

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

Color mOver(Color aBase, Color aTop, float aCoverage) {
    return eng::lerp(aBase, aTop, aCoverage);
}

// Sky above a horizon at `aHorizon` (0..1 of the height), the sea below with soft bands of waves,
// a sandy island with a palm, and a red-and-white boat towing an orange ring.
Color mScene(Vec2 p, float w, float h, float aHorizon, float aScale) {
    const float v = p.y / h;
    // With the cards' height of 512 and aHorizon 0.45 the horizon lies at y = 230.4; each branch
    // rescales v so that its gradient runs from 0 to 1 over its own part.
    Color c = v > aHorizon ? eng::lerp(mRgb(0x8fd8ff), mRgb(0x3a8fe8), (v - aHorizon) / (1 - aHorizon))
                           : eng::lerp(mRgb(0x0b5fb0), mRgb(0x1f9be0), v / aHorizon);
    if (v < aHorizon) {
        const float wave = eng::pmath::sin(p.x * 0.012f / aScale + p.y * 0.45f / aScale +
                                           eng::pmath::sin(p.x * 0.03f) * 2.0f);
        if (wave > 0.96f) c = mOver(c, mRgb(0xd9f3ff), 0.5f);
    }
    // The sun.
    c = mOver(c, mRgb(0xfff3b0),
              mCover(glm::length(p - Vec2(w * 0.78f, h * (aHorizon + 0.22f))) - 34 * aScale));
    // The island: a flat mound of sand on the horizon, with a palm.
    const Vec2 island(w * 0.3f, h * aHorizon);
    // The mound is an ellipse with half axes 120 and 26 at scale 1; q maps it to the unit circle,
    // and multiplying by 26 below turns the result back into roughly pixels for mCover.
    const Vec2 q = (p - island) / Vec2(120 * aScale, 26 * aScale);
    if (p.y >= island.y - 2 * aScale)
        c = mOver(c, mRgb(0xf4dc9a), mCover((glm::length(q) - 1) * 26 * aScale));
    const float trunk = std::abs(p.x - (island.x + 10 * aScale + (p.y - island.y) * 0.25f)) - 5 * aScale;
    if (p.y > island.y + 10 * aScale && p.y < island.y + 90 * aScale)
        c = mOver(c, mRgb(0x8a5a2b), mCover(trunk));
    const Vec2 crown(island.x + 32 * aScale, island.y + 92 * aScale);
    for (int i = 0; i < 5; ++i) {
        const float a = 0.5f + static_cast<float>(i) * 0.55f;
        const Vec2 tip = crown + Vec2(eng::pmath::cos(a), eng::pmath::sin(a) * 0.5f - 0.25f) * (54 * aScale);
        const Vec2 pa = p - crown, ba = tip - crown;
        // t marks the nearest point on the leaf's centre line, clamped to its ends; the half width
        // shrinks along it from 8 at the crown to 8 * (1 - 0.6) = 3.2 at the tip.
        const float t = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
        c = mOver(c, mRgb(0x2f9e44), mCover(glm::length(pa - ba * t) - 8 * aScale * (1 - t * 0.6f)));
    }
    // The boat, and the orange ring it tows.
    const Vec2 boat(w * 0.66f, h * aHorizon * 0.78f);
    const Vec2 b = (p - boat) / aScale;
    if (std::abs(b.y) < 14 && std::abs(b.x) < 60 - std::max(0.0f, b.y) * 0.8f)
        c = b.y > 2 ? mRgb(0xffffff) : mRgb(0xe03131);
    if (b.y >= 14 && b.y < 30 && b.x > -30 && b.x < 10) c = mRgb(0xffffff);
    const Vec2 ring(w * 0.3f, h * aHorizon * 0.64f);
    // Dividing y by 0.6 flattens the ring as if seen at a slant: at scale 1 it covers 16 to 32
    // pixels from the centre sideways, but 9.6 to 19.2 up and down.
    const float r = std::abs(glm::length((p - ring) / Vec2(1.0f, 0.6f)) - 24 * aScale) - 8 * aScale;
    c = mOver(c, mRgb(0xff8c1a), mCover(r));
    const float rope =
        std::abs((p.y - ring.y) - (p.x - ring.x) * (boat.y - ring.y) / (boat.x - ring.x)) - 1.2f;
    if (p.x > ring.x + 24 * aScale && p.x < boat.x - 60 * aScale) c = mOver(c, mRgb(0x3b2a1a), mCover(rope));
    return c;
}

std::shared_ptr<eng::Texture> mCard(float aHorizon) {
    const int w = 384, h = 512;
    return clUiArt::mPaint(w, h, [=](Vec2 p) { return mScene(p, w, h, aHorizon, 1.0f); });
}

} // namespace

eng::AdCreatives clAdArt::mCreatives() {
    eng::AdCreatives c;
    const int bw = 768, bh = 90;
    c.banner = clUiArt::mPaint(bw, bh, [](Vec2 p) {
        Color col = eng::lerp(mRgb(0x0b5fb0), mRgb(0x29a3f0), p.y / bh);
        // The crest's middle swings between y = 22 and 38 as the sine goes from -1 to 1, and 2.5
        // is half its thickness.
        const float crest = std::abs(p.y - (30 + 8 * eng::pmath::sin(p.x * 0.04f))) - 2.5f;
        col = mOver(col, mRgb(0xd9f3ff), mCover(crest) * 0.8f);
        // An orange ring at each end frames the text.
        for (float x : {60.0f, bw - 60.0f})
            col = mOver(col, mRgb(0xff8c1a), mCover(std::abs(glm::length(p - Vec2(x, bh * 0.5f)) - 26) - 8));
        return col;
    });
    c.interstitial = mCard(0.45f);
    c.rewarded = mCard(0.5f);
    c.headline = "Island Hop!";
    c.callToAction = "Install";
    return c;
}
