#pragma once
#include <memory>

#include "engine/render/render_component.h"
#include "engine/render/texture.h"

namespace eng {

// A flat picture in its object's xy plane, facing -z, centred on the pivot. Without a texture it
// is a solid rectangle of `color`. Always alpha-blended and unlit.
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Texture> texture;
    Vec2 size{1, 1};          // world units
    Vec2 pivot{0.5f, 0.5f};   // 0..1 within the rectangle
    Color color{1, 1, 1, 1};
    bool flipX = false, flipY = false;
    bool fog = false;

    Bounds bounds() const override;
};

} // namespace eng
