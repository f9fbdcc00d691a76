#pragma once
// The look of the interface's buttons, shared by their painted textures and their shapes of
// coloured triangles: a rounded body with a vertical gradient, a glossy upper part, a dark rim
// and a soft drop shadow. Pixels from the bottom-left of the picture.
#include <algorithm>

#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"

struct clUiButtonLook {
    eng::Vec2 centre, half; // the body
    float radius;           // of its corners
    eng::Color top, bottom;

    static constexpr float cRIM = 7;                            // the last pixels inside the edge are the rim
    static constexpr float cRIM_SOFT = 2;                       // over which the body turns into the rim
    static constexpr float cGLOSS_FROM = 0.55f, cGLOSS = 0.18f; // from this height, this much white
    static constexpr float cSHADOW_DROP = 6, cSHADOW = 0.35f;
    static constexpr eng::Color cRIM_COLOR{0.06f, 0.1f, 0.2f, 1};

    static clUiButtonLook mBox(int aWidth, int aHeight, eng::Color aTop, eng::Color aBottom) {
        const float w = static_cast<float>(aWidth), h = static_cast<float>(aHeight);
        return {
            {w * 0.5f, h * 0.5f + 4}, {w * 0.5f - 4, h * 0.5f - 8}, std::min(w, h) * 0.32f, aTop, aBottom};
    }
    // On a 160 x 160 picture.
    static clUiButtonLook mRound(eng::Color aTop, eng::Color aBottom) {
        return {{80, 84}, {72, 72}, 72, aTop, aBottom};
    }

    // 0 at the body's foot, 1 at its top.
    float mHeightAt(float aY) const { return (aY - (centre.y - half.y)) / (2 * half.y); }
    float mGlossY() const { return centre.y - half.y + cGLOSS_FROM * 2 * half.y; }
    eng::Color mBody(float aHeight, bool aGlossy) const {
        const eng::Color body = eng::lerp(bottom, top, aHeight);
        return aGlossy ? eng::lerp(body, eng::Color{1, 1, 1, 1}, cGLOSS) : body;
    }
    // The button as coloured triangles on a picture of `aSize` pixels.
    eng::SpriteShape mShape(eng::Vec2 aSize) const;
    // A rectangle from `aLow` to `aHigh` (pixels, clear of the rim) of `aOver`, as blended over
    // the body, on the rectangle's own 0..1.
    eng::SpriteShape mInsetShape(eng::Vec2 aLow, eng::Vec2 aHigh, eng::Color aOver) const;
    // The body's colour at `aDistance` from its edge (negative inside), the rim coming in.
    eng::Color mInside(float aHeight, bool aGlossy, float aDistance) const {
        const float rim = std::clamp((aDistance + cRIM) / cRIM_SOFT, 0.0f, 1.0f);
        return eng::lerp(mBody(aHeight, aGlossy), cRIM_COLOR, rim);
    }
};
