#pragma once
#include <cstdint>

#include "engine/core/object.h"
#include <vector>

#include "engine/core/bounds.h"

namespace eng {

// A rectangle: x, y from the lower-left for viewports (0..1) and screen pixels; from the top-left
// in the GUI pass.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included.
    bool contains(const Vec2& p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
};

// Six planes (a, b, c, d) with ax + by + cz + d >= 0 inside.
struct Frustum {
    Vec4 planes[6];
    static Frustum fromMatrix(const Mat4& viewProjection);
    bool intersects(const Bounds& b) const;
};

// A view of the world. Cameras are drawn in order of depth (lowest first), each into its viewport
// rectangle; it sees the renderers whose object layer is in its culling mask. In view space x is
// right, y up and z forward (a left-handed world).
class Camera : public Component {
public:
    enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

    bool orthographic = false;
    float orthographicSize = 5.0f; // half the view height in world units
    float fieldOfView = 60.0f;     // vertical, degrees
    float nearClipPlane = 0.3f, farClipPlane = 1000.0f;
    float depth = 0;
    std::uint32_t cullingMask = 0xffffffffu; // bit per layer
    Rect rect{0, 0, 1, 1};                   // viewport, 0..1 from the lower-left of the screen
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

    // The enabled camera on an active object tagged "MainCamera"; none when there is none.
    static Camera* main();
    // Every enabled camera on an active object, by depth (ties: creation order).
    static const std::vector<Camera*>& allCameras();

    // The viewport in screen pixels.
    Rect pixelRect() const;
    float pixelWidth() const { return pixelRect().width; }
    float pixelHeight() const { return pixelRect().height; }
    float aspect() const;

    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;

    // Screen points are pixels from the lower-left of the screen, z = distance in front of the camera.
    Vec3 worldToScreenPoint(const Vec3& world) const;
    Vec3 screenToWorldPoint(const Vec3& screen) const;
    // Viewport points are 0..1 across this camera's viewport, z = distance in front of the camera.
    Vec3 worldToViewportPoint(const Vec3& world) const;
    Vec3 viewportToWorldPoint(const Vec3& viewport) const;
    Vec3 screenToViewportPoint(const Vec3& screen) const;
    Vec3 viewportToScreenPoint(const Vec3& viewport) const;
    Ray screenPointToRay(const Vec2& screen) const;
    Ray viewportPointToRay(const Vec2& viewport) const;

    // Whether a world box is at least partly inside the six planes of the view frustum.
    bool isVisible(const Bounds& b) const;

    void awake() override;

private:
    // Kept while the transform holds, and the planes while the view and projection do: game code
    // asks whether things are in view many times a frame.
    mutable Mat4 view_{1.0f}, planesOf_{0.0f};
    mutable std::uint64_t viewAt_ = 0;
    mutable bool planesKnown_ = false;
    mutable Frustum frustum_{};
};

} // namespace eng
