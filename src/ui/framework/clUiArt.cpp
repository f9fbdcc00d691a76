/*
 * Draws the interface's pictures from signed distances: a shape function gives a pixel centre's
 * distance to an edge, coverage turns that into opacity, and paint fills a texture from the
 * resulting colours. Buttons, icons and the panel go through one cache by key, so the first
 * request pays for the painting and later ones share the texture. The triangle versions of the
 * buttons are kept apart from it, in cachedShape. Painters queued ahead are run one per call, so
 * that a screen's pictures can be in the cache before it asks for them.
 */
#include "ui/framework/clUiArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/portable_math.h"
#include "engine/core/resources.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "ui/framework/clUiButtonLook.h"

namespace {
using eng::Color;
using eng::Vec2;

// Signed distances in pixels (negative inside).
float sdCircle(Vec2 p, Vec2 c, float r) {
    return glm::length(p - c) - r;
}
// The half size includes the rounding: the radius is taken off the box first and given back at the
// end. With half {12, 16} and radius 3, a point 12 to the right of the centre has q.x = 3, and 3 -
// 3 puts it on the edge. The min term gives the depth inside, where the length is zero.
float sdBox(Vec2 p, Vec2 c, Vec2 half, float r) {
    Vec2 q = glm::abs(p - c) - half + Vec2(r);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
// Clamping h to 0..1 holds the nearest point between the two ends, which makes the caps round. The
// ends must differ, or the division is by zero.
float sdSegment(Vec2 p, Vec2 a, Vec2 b, float r) {
    Vec2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}
// Works for concave outlines and either winding, but needs at least one corner and no two
// neighbours alike. The smallest squared distance is kept and its root taken once at the end.
float sdPolygon(Vec2 p, const std::vector<Vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // The sign flips for each edge that a level ray from p crosses, whether the edge runs up
        // or down; an odd number of crossings leaves it negative, which means inside. The uneven
        // >= and < above count a corner at p's own height once, not twice.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}
// An edge through the pixel's centre gives 0.5; half a pixel inside gives 1 and half a pixel
// outside gives 0. The distance must therefore be in the picture's own pixels.
float coverage(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// The shade is kept with the texture (all it needs held by value), to paint the picture again
// once the texture has let its pixels go.
std::shared_ptr<eng::Texture> paint(int w, int h, std::function<Color(Vec2)> shade) {
    return eng::Texture::painted(w, h, [w, h, shade = std::move(shade)](eng::Texture::Pixels& px) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Color c = shade({x + 0.5f, y + 0.5f});
                std::size_t i = static_cast<std::size_t>((y * w + x) * 4);
                // The clamp keeps the value within a byte, and the added 0.5 rounds to the nearest
                // step: 0.5 becomes 128, and 1 becomes 255.5, cut to 255.
                px[i] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255 + 0.5f);
                px[i + 1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255 + 0.5f);
                px[i + 2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255 + 0.5f);
                px[i + 3] = static_cast<std::uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255 + 0.5f);
            }
    });
}

Color mix(Color a, Color b, float t) {
    return eng::lerp(a, b, t);
}

// Body with a dark rim, a glossy upper part and a soft drop shadow below.
Color buttonPixel(const clUiButtonLook& look, Vec2 p, float d, float dShadow) {
    const float v = look.mHeightAt(p.y);
    Color c = look.mInside(v, v > clUiButtonLook::cGLOSS_FROM, d);
    float inside = coverage(d);
    float shadow = coverage(dShadow) * clUiButtonLook::cSHADOW;
    // The body lies over a black shadow. With the body at 0.5 and the shadow at 0.4, alpha is 0.5
    // + 0.5 * 0.4 = 0.7, and the body's share of the colour is 0.5 / 0.7, about 0.71, because the
    // colour is stored without alpha multiplied in.
    float a = inside + (1 - inside) * shadow;
    // Also keeps the division by a below from meeting zero.
    if (a <= 0) return {0, 0, 0, 0};
    Color out = mix(Color{0, 0, 0, 1}, c, inside / a);
    out.a = a;
    return out;
}

// A map's entries stay where they are when others are added, so callers may hold a reference to
// their slot while they paint.
std::map<std::string, std::shared_ptr<eng::Texture>>& cache() {
    static std::map<std::string, std::shared_ptr<eng::Texture>> c;
    return c;
}
// Built once per look and kept, as the painted pictures are.
template <class F> std::shared_ptr<const eng::SpriteShape> cachedShape(const std::string& aKey, F aBuild) {
    // The template is instantiated for each lambda type, so each calling function has a map of its
    // own and equal keys from two callers do not meet.
    static std::map<std::string, std::shared_ptr<const eng::SpriteShape>> shapes;
    auto& slot = shapes[aKey];
    if (!slot) slot = std::make_shared<const eng::SpriteShape>(aBuild());
    return slot;
}
// Colours that print alike to three decimals share an entry: 0.5001 and 0.5002 both read 0.500.
std::string key(const char* kind, int w, int h, Color a, Color b) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s%dx%d/%.3f,%.3f,%.3f/%.3f,%.3f,%.3f", kind, w, h, a.r, a.g, a.b, b.r,
                  b.g, b.b);
    return buf;
}
} // namespace

std::shared_ptr<eng::Texture> clUiArt::mButton(int w, int h, Color top, Color bottom) {
    auto& slot = cache()[key("button", w, h, top, bottom)];
    if (slot) return slot;
    const clUiButtonLook look = clUiButtonLook::mBox(w, h, top, bottom);
    const Vec2 drop{0, clUiButtonLook::cSHADOW_DROP};
    // Look and drop are captured by value, since the shade outlives this call. Testing against a
    // centre lowered by the drop moves the shadow down, as y grows upwards.
    slot = paint(w, h, [look, drop](Vec2 p) {
        return buttonPixel(look, p, sdBox(p, look.centre, look.half, look.radius),
                           sdBox(p, look.centre - drop, look.half, look.radius));
    });
    return slot;
}

std::shared_ptr<eng::Texture> clUiArt::mRoundButton(Color top, Color bottom) {
    auto& slot = cache()[key("round", 160, 160, top, bottom)];
    if (slot) return slot;
    const clUiButtonLook look = clUiButtonLook::mRound(top, bottom);
    const Vec2 drop{0, clUiButtonLook::cSHADOW_DROP};
    // The size here must match the one in the key and in mRoundButtonShape, so that texture and
    // triangles cover the same square.
    slot = paint(160, 160, [look, drop](Vec2 p) {
        return buttonPixel(look, p, sdCircle(p, look.centre, look.radius),
                           sdCircle(p, look.centre - drop, look.radius));
    });
    return slot;
}

std::shared_ptr<const eng::SpriteShape> clUiArt::mButtonShape(int w, int h, Color top, Color bottom) {
    return cachedShape(key("button", w, h, top, bottom),
                       [&] { return clUiButtonLook::mBox(w, h, top, bottom).mShape(Vec2(w, h)); });
}

std::shared_ptr<const eng::SpriteShape> clUiArt::mRoundButtonShape(Color top, Color bottom) {
    return cachedShape(key("round", 160, 160, top, bottom),
                       [&] { return clUiButtonLook::mRound(top, bottom).mShape(Vec2(160, 160)); });
}

// The rectangle and the overlay colour join the key, alpha included, because the blended result is
// baked into the corners. Bounds count to a tenth of a pixel.
std::shared_ptr<const eng::SpriteShape> clUiArt::mButtonInsetShape(int w, int h, Color top, Color bottom,
                                                                   Vec2 low, Vec2 high, Color over) {
    char at[96];
    std::snprintf(at, sizeof at, "/%.1f,%.1f,%.1f,%.1f/%.3f,%.3f,%.3f,%.3f", low.x, low.y, high.x, high.y,
                  over.r, over.g, over.b, over.a);
    return cachedShape(key("inset", w, h, top, bottom) + at,
                       [&] { return clUiButtonLook::mBox(w, h, top, bottom).mInsetShape(low, high, over); });
}

namespace {
// Painters before next have run. They stay in the list, so one added after the queue ran dry is
// still picked up by the next call.
struct AheadList {
    std::vector<std::function<void()>> painters;
    std::size_t next = 0;
};
AheadList& ahead() {
    static AheadList list;
    return list;
}
} // namespace

void clUiArt::mAddAhead(std::function<void()> aPaint) {
    ahead().painters.push_back(std::move(aPaint));
}

bool clUiArt::mPaintAhead() {
    AheadList& list = ahead();
    if (list.next == list.painters.size()) return false;
    // The index moves on before the painter runs, so a painter that throws is not tried again.
    // True means that one ran, not that more remain.
    list.painters[list.next++]();
    return true;
}

float clUiArt::mCoverage(float aDistance) {
    return coverage(aDistance);
}

// Not cached: each call makes a new texture, which keeps its own copy of the shade.
std::shared_ptr<eng::Texture> clUiArt::mPaint(int aWidth, int aHeight,
                                              const std::function<Color(Vec2)>& aShade) {
    return paint(aWidth, aHeight, aShade);
}

std::shared_ptr<eng::Texture> clUiArt::mEmblem() {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    std::string error;
    if (!eng::readPng(eng::Resources::dataFile(cEMBLEM_FILE), w, h, rgba, error)) {
        eng::logLine("WARNING: no emblem for the splash: " + error);
        return nullptr;
    }
    // The file's rows run from the top, a texture's from the bottom.
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // Rows are swapped in pairs from the outside in; with an odd height the middle one stays: of 5
    // rows, 0 trades with 4 and 1 with 3.
    for (int y = 0; y < h / 2; ++y)
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)),
                         rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y + 1)),
                         rgba.begin() +
                             static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(h - 1 - y)));
    return eng::Texture::create(w, h, std::move(rgba));
}

std::shared_ptr<eng::Texture> clUiArt::mPanel() {
    auto& slot = cache()["panel"];
    if (!slot) slot = eng::Texture::solid(Color{1, 1, 1, 1}, 4, 4);
    return slot;
}

std::shared_ptr<eng::Texture> clUiArt::mIcon(enIcon icon) {
    // The key is the enumerator's number.
    auto& slot = cache()["icon" + std::to_string(static_cast<int>(icon))];
    if (slot) return slot;
    const float S = 128;
    std::function<float(Vec2)> sd;
    auto speaker = [](Vec2 p) {
        float body = sdBox(p, {34, 64}, {12, 16}, 3);
        float cone = sdPolygon(p, {{40, 48}, {66, 26}, {66, 102}, {40, 80}});
        return std::min(body, cone);
    };
    // Shapes are laid out on a 128 by 128 square with y upwards; min joins two shapes, and max
    // keeps their overlap. There is no default, so a new icon needs a case here, or calling the
    // empty sd would throw.
    switch (icon) {
    case enIcon::SoundOn:
        sd = [speaker](Vec2 p) {
            float d = speaker(p);
            for (float r : {22.0f, 40.0f}) {
                // The absolute value turns a circle into a band 10 pixels wide, and the wedge
                // keeps just the part that opens to the right of the cone.
                float ring = std::fabs(glm::length(p - Vec2(66, 64)) - r) - 5;
                float wedge = sdPolygon(p, {{66, 64}, {128, 10}, {128, 118}});
                d = std::min(d, std::max(ring, wedge));
            }
            return d;
        };
        break;
    case enIcon::SoundOff:
        sd = [speaker](Vec2 p) {
            float d = speaker(p);
            d = std::min(d, sdSegment(p, {80, 46}, {112, 82}, 6));
            return std::min(d, sdSegment(p, {80, 82}, {112, 46}, 6));
        };
        break;
    case enIcon::Settings:
        sd = [](Vec2 p) {
            Vec2 q = p - Vec2(64, 64);
            float a = eng::pmath::atan2(q.y, q.x);
            float teeth = 1e9f;
            for (int i = 0; i < 8; ++i) {
                float t = i * 3.14159265f / 4;
                Vec2 dir{eng::pmath::cos(t), eng::pmath::sin(t)};
                // The pixel is turned into the tooth's own axes, so one upright box serves all
                // eight. It spans 28 to 52 from the centre and so stands 14 beyond the disc of 38.
                Vec2 local{glm::dot(q, dir), glm::dot(q, Vec2(-dir.y, dir.x))};
                teeth = std::min(teeth, sdBox(local, {40, 0}, {12, 9}, 3));
            }
            (void)a;
            float d = std::min(sdCircle(p, {64, 64}, 38), teeth);
            // Taking the larger with the negated circle cuts the hole out.
            return std::max(d, -sdCircle(p, {64, 64}, 15));
        };
        break;
    case enIcon::Leaderboard:
        sd = [](Vec2 p) {
            // The circle would reach y = 116; the half-plane cuts it flat at 112, level with the
            // top of the rim box.
            float cup = std::max(sdCircle(p, {64, 84}, 32), p.y - 112.0f);
            cup = std::min(cup, sdBox(p, {64, 104}, {32, 8}, 2));
            float handles =
                std::min(std::fabs(sdCircle(p, {30, 92}, 14)) - 5, std::fabs(sdCircle(p, {98, 92}, 14)) - 5);
            float stem = sdBox(p, {64, 44}, {7, 12}, 1);
            float base = sdBox(p, {64, 26}, {26, 8}, 3);
            return std::min({cup, handles, stem, base});
        };
        break;
    case enIcon::Rate:
        sd = [](Vec2 p) {
            std::vector<Vec2> v;
            for (int i = 0; i < 10; ++i) {
                float t = 3.14159265f / 2 + i * 3.14159265f / 5;
                // Even corners are the tips and odd ones the notches, starting straight up from
                // the centre.
                float r = (i % 2 == 0) ? 56.0f : 23.0f;
                v.push_back({64 + r * eng::pmath::cos(t), 60 + r * eng::pmath::sin(t)});
            }
            // Subtracting 3 grows the star by that much and rounds its tips.
            return sdPolygon(p, v) - 3;
        };
        break;
    case enIcon::Like:
        sd = [](Vec2 p) {
            float a = sdCircle(p, {44, 80}, 24), b = sdCircle(p, {84, 80}, 24);
            float tri = sdPolygon(p, {{22, 72}, {106, 72}, {64, 22}});
            return std::min({a, b, tri}) - 2;
        };
        break;
    case enIcon::Play:
        sd = [](Vec2 p) { return sdPolygon(p, {{38, 22}, {108, 64}, {38, 106}}) - 6; };
        break;
    case enIcon::Close:
        sd = [](Vec2 p) {
            return std::min(sdSegment(p, {30, 30}, {98, 98}, 10), sdSegment(p, {30, 98}, {98, 30}, 10));
        };
        break;
    case enIcon::Hand: // a pointing hand, the fingertip at the top
        sd = [](Vec2 p) {
            float palm = sdBox(p, {66, 38}, {24, 22}, 10);
            // Reaches y = 120 with its round end, well above the other two fingers, which stop at
            // 75 and 70.
            float index = sdSegment(p, {54, 58}, {54, 110}, 10);
            float fingers =
                std::min({sdSegment(p, {70, 58}, {70, 66}, 9), sdSegment(p, {84, 56}, {84, 62}, 8)});
            float thumb = sdSegment(p, {42, 40}, {28, 58}, 8);
            return std::min({palm, index, fingers, thumb});
        };
        break;
    }
    // White glyph with a dark rim so it reads on any button.
    slot = paint(static_cast<int>(S), static_cast<int>(S), [sd = std::move(sd)](Vec2 p) {
        float d = sd(p);
        // The outline is the same shape grown by 5 pixels. At d = 3 the fill is 0 and the outline
        // 1, giving the dark colour at alpha 0.85; at d = -1 the pixel is plain white.
        float fill = coverage(d), outline = coverage(d - 5);
        float a = std::max(fill, outline * 0.85f);
        if (a <= 0) return Color{0, 0, 0, 0};
        Color c = mix(Color{0.06f, 0.1f, 0.2f, 1}, Color{1, 1, 1, 1}, fill);
        c.a = a;
        return c;
    });
    return slot;
}
