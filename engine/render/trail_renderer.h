#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/render_component.h"

namespace eng {

// A ribbon left behind by a moving object (a wake). It keeps timed points in world space,
// oldest first, and forgets each point `time` seconds after it was laid.
class TrailRenderer : public Renderer {
public:
    struct Point {
        Vec3 position;
        double time;          // game time it was laid
        std::uint32_t serial; // how many points the trail had laid before it
    };

    float time = 1.0f;              // lifetime of a point, seconds
    float minVertexDistance = 0.1f; // a new point once the object is this far from the last one
    bool emitting = true;
    float startWidth = 0.5f, endWidth = 0.0f; // newest to oldest
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
    std::shared_ptr<Texture> texture;
    bool fog = true;
    // Foam (a wake): with lanes above 0 the ribbon lies level across its way, in that many strips
    // side by side, clear at its two sides and broken into patches that thin out as they age.
    // Without, it is one strip turned to face the camera.
    int foamLanes = 0;
    // The height of what the foam lies on at world (x, z) (the sea's drawn waves); none, or no
    // function: the points' own height.
    std::function<std::optional<float>(Vec2)> surface;

    // The laid points, oldest first, newest last (drawing also joins the object's current position).
    const std::vector<Point>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vec3 getPosition(int index) const; // (0, 0, 0) outside
    // Copies up to `max` positions, oldest first; the number copied.
    std::size_t getPositions(Vec3* out, std::size_t max) const;
    void clear() { points_.clear(); }
    // Lays a point now (also while not emitting).
    void addPosition(const Vec3& p);

    Bounds bounds() const override;
    void lateUpdate() override;
    void onEnable() override;

private:
    void expire(double now);
    std::vector<Point> points_;
    std::uint32_t laid_ = 0;
};

} // namespace eng
