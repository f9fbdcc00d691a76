#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/render_component.h"
#include "engine/render/texture.h"

namespace eng {

// A flat picture drawn as coloured triangles instead of a texture: its pixels only interpolate
// their corners' colours, and the triangles whose corners are all opaque are drawn without
// blending, so nothing behind them is read.
struct SpriteShape {
    struct Corner {
        Vec2 at;                // 0..1 across the sprite's rectangle, from its bottom-left
        std::uint32_t rgba = 0; // as packColor gives it
    };
    std::vector<Corner> corners;
    std::vector<std::uint32_t> solid; // triangles with every corner opaque
    std::vector<std::uint32_t> soft;  // the see-through rest, drawn after them in this order
};

// A flat picture in its object's xy plane, facing -z, centred on the pivot. Without a texture or
// a shape it is a solid rectangle of `color`. Unlit; blended unless it is whole (a solid colour,
// or a shape's opaque triangles, with `color` opaque).
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Texture> texture;
    std::shared_ptr<const SpriteShape> shape; // drawn instead of the texture, tinted by `color`
    Vec2 size{1, 1};                          // world units
    Vec2 pivot{0.5f, 0.5f};                   // 0..1 within the rectangle
    Color color{1, 1, 1, 1};
    bool flipX = false, flipY = false;
    bool fog = false;

    Bounds bounds() const override;

private:
    // The last bounds worked out, for the size, pivot and transform stamp they were worked out at.
    mutable Bounds worldBounds_;
    mutable Vec2 boundsSize_{0, 0}, boundsPivot_{0, 0};
    mutable std::uint64_t boundsAt_ = 0;
};

} // namespace eng
