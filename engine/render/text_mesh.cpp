/*
 * Sizes and places a text block: the font's measure in em is scaled to world units, shrunk to fit
 * fitBox, and offset by the anchor to give the bounds. Const calls may write the mutable caches,
 * so even a read can change the object.
 */
#include "engine/render/text_mesh.h"

#include <algorithm>

#include "engine/render/font.h"

namespace eng {

Vec2 TextMesh::measuredEm() const {
    if (!measured_ || measuredSpacing_ != lineSpacing || measuredText_ != text) {
        measuredSize_ = Font::defaultFont().measure(text, lineSpacing);
        measuredText_ = text;
        measuredSpacing_ = lineSpacing;
        measured_ = true;
    }
    return measuredSize_;
}

float TextMesh::fitScale() const {
    if (fitBox.x <= 0 && fitBox.y <= 0) return 1.0f;
    // Works from setEmSize, since emSize calls back here. A block 8 by 2 in a 4 by 4 box gets 0.5.
    const Vec2 wanted = measuredEm() * setEmSize();
    float k = 1.0f;
    if (fitBox.x > 0 && wanted.x > fitBox.x) k = std::min(k, fitBox.x / wanted.x);
    if (fitBox.y > 0 && wanted.y > fitBox.y) k = std::min(k, fitBox.y / wanted.y);
    return k;
}

Vec2 TextMesh::textSize() const {
    return measuredEm() * emSize();
}

Vec2 TextMesh::blockOrigin() const {
    Vec2 s = textSize();
    int a = static_cast<int>(anchor), col = a % 3, row = a / 3;
    // Rows count from the top: LowerRight is 8, so col 2 and row 2 give {-s.x, 0}.
    return {-s.x * 0.5f * static_cast<float>(col), -s.y * (1.0f - 0.5f * static_cast<float>(row))};
}

Bounds TextMesh::bounds() const {
    const Vec2 o = blockOrigin(), s = textSize();
    const Transform& t = transform();
    if (boundsAt_ == 0 || boundsOrigin_ != o || boundsSize_ != s || t.changedSince(boundsAt_)) {
        worldBounds_ = transformBounds(boundsFromMinMax(Vec3(o, 0), Vec3(o + s, 0)), t.localToWorld());
        boundsOrigin_ = o;
        boundsSize_ = s;
        boundsAt_ = Transform::stamp();
    }
    return worldBounds_;
}

} // namespace eng
