/*
 * Measures a text block in em, keeps that until the text or line spacing changes, and scales it
 * into an offset and world bounds.
 */
#include "engine/render/text_mesh.h"

#include "engine/render/font.h"

namespace eng {

Vec2 TextMesh::textSize() const {
    if (!measured_ || measuredSpacing_ != lineSpacing || measuredText_ != text) {
        measuredSize_ = Font::defaultFont().measure(text, lineSpacing);
        measuredText_ = text;
        measuredSpacing_ = lineSpacing;
        measured_ = true;
    }
    return measuredSize_ * emSize();
}

Vec2 TextMesh::blockOrigin() const {
    Vec2 s = textSize();
    int a = static_cast<int>(anchor), col = a % 3, row = a / 3;
    // MiddleCenter is 4, so col 1 and row 1: half the width left, half the height down.
    return {-s.x * 0.5f * static_cast<float>(col), -s.y * (1.0f - 0.5f * static_cast<float>(row))};
}

Bounds TextMesh::bounds() const {
    Vec2 o = blockOrigin(), s = textSize();
    return transformBounds(boundsFromMinMax(Vec3(o, 0), Vec3(o + s, 0)), transform().localToWorld());
}

} // namespace eng
