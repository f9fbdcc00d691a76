// "icon -o FILE --size N [--maskable]": the application icon, drawn from the game's own look: a
// low-poly sea under the sky gradient, the red-and-white tow boat and the skier leaning back on the
// rope. Every shape is a distance function on a unit square (y down), sampled 4 x 4 times per
// pixel, so one drawing serves every size; the facets follow a fixed pattern, so every build is
// identical. The maskable form fills the whole square and keeps the boat and the skier inside the
// middle circle of 80% that a launcher's mask always leaves.
#include "tools/icon_cmd.h"

#include "engine/render/image.h"
#include "engine/render/render_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using eng::Vec2;
using eng::Vec3;

Vec3 mRgb(const eng::Color& aColor) {
    return {aColor.r, aColor.g, aColor.b};
}

const eng::RenderSettings cSKY;
// The colours the course is drawn in: the sea, the far hills, the skier's suit, vest, skin, hair
// and skis, the boat's hull, trim, windshield and driver, the rope, the foam.
const Vec3 cSEA_SHALLOW{0.16f, 0.62f, 0.86f};
const Vec3 cSEA_DEEP{0.04f, 0.3f, 0.62f};
const Vec3 cHILLS{0.62f, 0.76f, 0.88f};
const Vec3 cSUIT{0.93f, 0.22f, 0.2f};
const Vec3 cSKIN{0.98f, 0.78f, 0.6f};
const Vec3 cHAIR{0.35f, 0.2f, 0.1f};
const Vec3 cSKI{1.0f, 0.84f, 0.18f};
const Vec3 cHULL{0.86f, 0.12f, 0.14f};
const Vec3 cTRIM{0.97f, 0.97f, 0.97f};
const Vec3 cFOAM{0.92f, 0.97f, 1.0f};
const Vec3 cCLOUD{0.97f, 0.97f, 0.95f};
const Vec3 cSUIT_DARK{0.2f, 0.22f, 0.35f};
const Vec3 cVEST{1.0f, 0.6f, 0.1f};
const Vec3 cWINDSHIELD{0.6f, 0.85f, 0.95f};
const Vec3 cDRIVER{0.2f, 0.3f, 0.6f};
const Vec3 cMOTOR{0.15f, 0.15f, 0.18f};
const Vec3 cROPE{0.95f, 0.85f, 0.3f};
const Vec3 cSUN{1.0f, 0.95f, 0.72f};
// The dark edge around the boat and the skier, like the outline of the interface text.
const Vec3 cOUTLINE{0.05f, 0.12f, 0.25f};

constexpr float cHORIZON = 0.5f;
constexpr int cSAMPLES = 4; // per pixel and axis

// ---- distance functions: negative inside ----------------------------------------------------

float mCircle(Vec2 aP, Vec2 aCentre, float aRadius) {
    return glm::length(aP - aCentre) - aRadius;
}

float mCapsule(Vec2 aP, Vec2 aA, Vec2 aB, float aRadius) {
    const Vec2 pa = aP - aA, ba = aB - aA;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - aRadius;
}

float mPolygon(Vec2 aP, std::initializer_list<Vec2> aPoints) {
    const Vec2* v = aPoints.begin();
    const std::size_t n = aPoints.size();
    float nearest = glm::dot(aP - v[0], aP - v[0]);
    float sign = 1.0f;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 e = v[j] - v[i], w = aP - v[i];
        const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        nearest = std::min(nearest, glm::dot(b, b));
        const bool up = aP.y >= v[i].y, down = aP.y<v[j].y, left = e.x * w.y> e.y * w.x;
        if ((up && down && left) || (!up && !down && !left)) sign = -sign;
    }
    return sign * std::sqrt(nearest);
}

float mRoundedSquare(Vec2 aP, float aMargin, float aRadius) {
    const Vec2 q = glm::abs(aP - Vec2(0.5f)) - Vec2(0.5f - aMargin - aRadius);
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - aRadius;
}

float mSmooth(float aEdge0, float aEdge1, float aX) {
    const float t = std::clamp((aX - aEdge0) / (aEdge1 - aEdge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

std::uint32_t mHash(std::uint32_t aX) {
    aX ^= aX >> 16;
    aX *= 0x7feb352dU;
    aX ^= aX >> 15;
    aX *= 0x846ca68bU;
    aX ^= aX >> 16;
    return aX;
}

// ---- the backdrop: sky, sun, clouds, hills, sea, foam ---------------------------------------

// Flat-shaded triangles whose rows grow towards the viewer, each a little lighter or darker.
Vec3 mSea(Vec2 aP) {
    const float depth = (aP.y - cHORIZON) / (1.0f - cHORIZON);
    const float v = std::sqrt(std::max(depth, 0.0f)) * 6.0f;
    const float u = (aP.x - 0.5f) / (0.15f + depth) * 1.6f + 0.5f * std::floor(v);
    const int row = static_cast<int>(std::floor(v)), column = static_cast<int>(std::floor(u));
    const float fv = v - std::floor(v), fu = u - std::floor(u);
    const bool first = ((row + column) & 1) ? fu + fv < 1.0f : fu > fv;
    const std::uint32_t h =
        mHash(static_cast<std::uint32_t>(row * 7919 + column * 104729) * 2U + (first ? 1U : 0U));
    const float shade = 0.9f + 0.2f * static_cast<float>(h & 0xffffU) / 65535.0f;
    const Vec3 base = glm::mix(cSEA_SHALLOW, cSEA_DEEP, std::min(std::pow(depth, 0.8f), 1.0f)) * shade;
    return glm::mix(base, mRgb(cSKY.fogColor), 0.55f * std::exp(-depth * 14.0f));
}

// The boat and the skier are drawn on their own square, enlarged about the middle of the scene.
constexpr float cFIGURE_SCALE = 1.14f;
Vec2 mFigureSpace(Vec2 aP) {
    return (aP - Vec2(0.5f, 0.6f)) / cFIGURE_SCALE + Vec2(0.47f, 0.56f);
}

Vec3 mBackdrop(Vec2 aP) {
    if (aP.y >= cHORIZON) {
        Vec3 c = mSea(aP);
        const Vec2 f = mFigureSpace(aP);
        // The wake behind the boat, fading past the skier.
        const float wake = mPolygon(f, {{0.48f, 0.612f}, {0.48f, 0.636f}, {0.1f, 0.735f}, {0.1f, 0.665f}});
        if (wake < 0) c = glm::mix(c, cFOAM, 0.75f * mSmooth(0.05f, 0.45f, f.x));
        // The spray thrown up behind the skis.
        const float spray =
            std::min({mCircle(f, {0.16f, 0.685f}, 0.04f), mCircle(f, {0.105f, 0.672f}, 0.028f),
                      mCircle(f, {0.22f, 0.705f}, 0.03f), mCircle(f, {0.08f, 0.7f}, 0.02f)});
        if (spray < 0) c = glm::mix(c, cFOAM, 0.92f);
        return c;
    }
    const float t = std::max(aP.y, 0.0f) / cHORIZON;
    Vec3 c = glm::mix(mRgb(cSKY.skyTop), mRgb(cSKY.skyHorizon), std::pow(t, 1.4f));
    const float sun = mCircle(aP, {0.78f, 0.18f}, 0.075f);
    c = glm::mix(c, cSUN, sun < 0 ? 1.0f : 0.45f * std::exp(-sun * 18.0f));
    const float cloud =
        std::max(std::min({mCircle(aP, {0.17f, 0.235f}, 0.05f), mCircle(aP, {0.25f, 0.205f}, 0.068f),
                           mCircle(aP, {0.335f, 0.235f}, 0.045f)}),
                 aP.y - 0.26f);
    if (cloud < 0) c = glm::mix(c, cCLOUD, 0.95f);
    const float hills = std::min(mPolygon(aP, {{-0.05f, 0.5f}, {0.16f, 0.43f}, {0.36f, 0.5f}}),
                                 mPolygon(aP, {{0.46f, 0.5f}, {0.7f, 0.415f}, {1.05f, 0.5f}}));
    if (hills < 0) c = glm::mix(cHILLS, mRgb(cSKY.skyHorizon), 0.25f);
    return c;
}

// ---- the boat, the rope and the skier, back to front -----------------------------------------

template <class F> void mFigure(Vec2 aPoint, float aRope, F&& aPart) {
    const Vec2 p = mFigureSpace(aPoint);
    // The boat runs to the right; the skier leans back on the rope behind it.
    aPart(mPolygon(p, {{0.47f, 0.545f}, {0.865f, 0.535f}, {0.805f, 0.615f}, {0.5f, 0.632f}, {0.465f, 0.61f}}),
          cHULL);
    aPart(mPolygon(p, {{0.47f, 0.545f}, {0.865f, 0.535f}, {0.848f, 0.558f}, {0.468f, 0.568f}}), cTRIM);
    aPart(mPolygon(p, {{0.435f, 0.55f}, {0.47f, 0.55f}, {0.47f, 0.625f}, {0.435f, 0.625f}}), cMOTOR);
    aPart(mCapsule(p, {0.57f, 0.535f}, {0.57f, 0.495f}, 0.022f), cDRIVER);
    aPart(mCircle(p, {0.572f, 0.462f}, 0.021f), cSKIN);
    aPart(mPolygon(p, {{0.63f, 0.54f}, {0.715f, 0.54f}, {0.685f, 0.497f}, {0.648f, 0.497f}}), cWINDSHIELD);
    aPart(mCapsule(p, {0.505f, 0.545f}, {0.505f, 0.49f}, 0.009f), cMOTOR);
    aPart(mCapsule(p, {0.505f, 0.49f}, {0.39f, 0.527f}, aRope), cROPE);
    aPart(mCapsule(p, {0.382f, 0.508f}, {0.392f, 0.546f}, 0.007f), cMOTOR);
    // Skis, then the far leg, the body with its vest, the near leg, the arms and the head.
    aPart(std::min(mCapsule(p, {0.18f, 0.695f}, {0.43f, 0.695f}, 0.011f),
                   mCapsule(p, {0.43f, 0.695f}, {0.46f, 0.676f}, 0.01f)),
          cSKI);
    aPart(std::min(mCapsule(p, {0.285f, 0.684f}, {0.345f, 0.625f}, 0.021f),
                   mCapsule(p, {0.345f, 0.625f}, {0.292f, 0.572f}, 0.023f)),
          cSUIT_DARK * 0.8f);
    aPart(mCapsule(p, {0.3f, 0.565f}, {0.252f, 0.478f}, 0.043f), cVEST);
    aPart(std::min(mCapsule(p, {0.325f, 0.684f}, {0.375f, 0.632f}, 0.021f),
                   mCapsule(p, {0.375f, 0.632f}, {0.31f, 0.578f}, 0.024f)),
          cSUIT_DARK);
    aPart(mCapsule(p, {0.262f, 0.487f}, {0.375f, 0.527f}, 0.018f), cSUIT);
    aPart(mCircle(p, {0.382f, 0.527f}, 0.016f), cSKIN);
    aPart(mCircle(p, {0.226f, 0.418f}, 0.04f), cHAIR);
    aPart(mCircle(p, {0.24f, 0.431f}, 0.033f), cSKIN);
}

Vec3 mSample(Vec2 aP, float aOutline, float aRope) {
    Vec3 c = mBackdrop(aP);
    float nearest = 1e9f;
    mFigure(aP, aRope, [&](float aDistance, const Vec3&) { nearest = std::min(nearest, aDistance); });
    if (nearest < aOutline) c = cOUTLINE;
    mFigure(aP, aRope, [&](float aDistance, const Vec3& aColour) {
        if (aDistance < 0) c = aColour;
    });
    return c;
}

// How much more of the scene the maskable form shows: the bow, the figure's farthest part from the
// middle, comes 0.46 of the side out, and the safe circle's radius is 0.4.
constexpr float cMASKABLE_ZOOM = 1.2f;

std::vector<std::uint8_t> mDraw(int aSize, bool aMaskable) {
    const float zoom = aMaskable ? cMASKABLE_ZOOM : 1.0f;
    const float pixel = zoom / static_cast<float>(aSize);
    // Thin lines keep at least a pixel's width at the small sizes.
    const float outline = std::max(0.008f, 1.1f * pixel) / cFIGURE_SCALE;
    const float rope = std::max(0.0045f, 0.6f * pixel) / cFIGURE_SCALE;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(aSize) * static_cast<std::size_t>(aSize) * 4);
    for (int y = 0; y < aSize; ++y)
        for (int x = 0; x < aSize; ++x) {
            Vec3 sum(0.0f);
            int inside = 0;
            for (int sy = 0; sy < cSAMPLES; ++sy)
                for (int sx = 0; sx < cSAMPLES; ++sx) {
                    const Vec2 p((static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / cSAMPLES) * pixel,
                                 (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / cSAMPLES) *
                                     pixel);
                    if (!aMaskable && mRoundedSquare(p, 0.03f, 0.19f) > 0) continue;
                    sum += mSample(p + Vec2(0.5f - 0.5f * zoom), outline, rope);
                    ++inside;
                }
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(aSize) +
                                       static_cast<std::size_t>(x)) *
                                      4];
            const Vec3 c = inside ? sum / static_cast<float>(inside) : Vec3(0.0f);
            for (int i = 0; i < 3; ++i)
                out[i] = static_cast<std::uint8_t>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f));
            out[3] = static_cast<std::uint8_t>(inside * 255 / (cSAMPLES * cSAMPLES));
        }
    return rgba;
}

int mWrite(const std::string& aPath, int aSize, bool aMaskable) {
    std::string error;
    if (!eng::writePng(aPath, aSize, aSize, mDraw(aSize, aMaskable), error)) {
        std::cerr << aPath << ": " << error << "\n";
        return 1;
    }
    return 0;
}

} // namespace

void addIconCommand(CLI::App& aApp, int& aStatus) {
    CLI::App* icon = aApp.add_subcommand("icon", "Draw the application icon as a square PNG");
    auto out = std::make_shared<std::string>();
    auto size = std::make_shared<int>(256);
    icon->add_option("-o,--output", *out, "PNG file to write")->required();
    auto maskable = std::make_shared<bool>(false);
    icon->add_option("-s,--size", *size, "Width and height in pixels")->check(CLI::Range(16, 4096));
    icon->add_flag("--maskable", *maskable,
                   "Fill the whole square, the boat and the skier inside the middle 80% circle (for "
                   "launchers that cut their own shape)");
    icon->callback([out, size, maskable, &aStatus] { aStatus = mWrite(*out, *size, *maskable); });
}
