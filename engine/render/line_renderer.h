#pragma once
#include <vector>

#include "engine/render/material.h"
#include "engine/render/render_component.h"

namespace eng {

// A strip through a list of points, turned to face the camera (a rope, a beam).
class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true; // else the points are in the object's local space
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 1};
    std::shared_ptr<Texture> texture; // stretched along the line; none: plain colour
    bool fog = true;

    int positionCount() const { return static_cast<int>(points_.size()); }
    // Grows or shrinks the list; new points are at the origin.
    void setPositionCount(int n);
    void setPosition(int index, const Vec3& p); // ignored outside the list
    Vec3 getPosition(int index) const;          // (0, 0, 0) outside the list
    void setPositions(const std::vector<Vec3>& points) { points_ = points; }
    const std::vector<Vec3>& positions() const { return points_; }
    // In world space.
    Vec3 worldPoint(int index) const;

    Bounds bounds() const override;

private:
    std::vector<Vec3> points_;
};

} // namespace eng
