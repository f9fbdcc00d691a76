#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace eng {

// A smooth curve through authored points (centripetal-free uniform Catmull-Rom, passing through
// every point), measured by arc length: a "percent" is a fraction of the curve's length, so equal
// steps of percent are equal distances along it.
class Spline {
public:
    Spline() = default;
    explicit Spline(std::vector<Vec3> points, bool closed = false) { setPoints(std::move(points), closed); }

    void setPoints(std::vector<Vec3> points, bool closed = false);
    const std::vector<Vec3>& points() const { return points_; }
    bool closed() const { return closed_; }
    bool empty() const { return points_.empty(); }

    float length() const { return length_; }
    // Position and unit direction at a fraction of the length (clamped to [0, 1]).
    Vec3 evaluate(double percent) const;
    Vec3 direction(double percent) const;
    // The fraction at a distance along the curve (clamped to the ends).
    double percentAt(float distance) const;
    float distanceAt(double percent) const { return static_cast<float>(clampPercent(percent) * length_); }

private:
    static double clampPercent(double p) { return p < 0 ? 0 : (p > 1 ? 1 : p); }
    Vec3 segmentPoint(std::size_t seg, float t) const;
    std::size_t segmentCount() const;
    // Samples of the curve with their distance from its start, for the arc-length mapping.
    struct Sample {
        float distance;
        Vec3 position;
    };
    std::vector<Vec3> points_;
    std::vector<Sample> samples_;
    bool closed_ = false;
    float length_ = 0;
};

// A curve placed in the scene. Its points are world positions, or positions in this object's
// space when `localSpace` is set.
class SplineComputer : public Component {
public:
    Spline spline;
    bool localSpace = false;

    Vec3 evaluatePosition(double percent) const;
    Vec3 evaluateDirection(double percent) const;
    float length() const;
};

// Moves its object along a curve: placed by fraction, advanced by distance in world units.
class SplineFollower : public Component {
public:
    // What happens when a move runs past an end of the curve.
    enum class Wrap { Clamp, Loop, PingPong };

    Ref<SplineComputer> computer;
    Wrap wrap = Wrap::Clamp;
    bool applyRotation = true; // face along the curve
    Vec3 offset{0, 0, 0};      // added to the curve's point, in world units

    double percent() const { return percent_; }
    // Places the object at a fraction of the curve.
    void setPercent(double p);
    // Advances by a distance in world units (negative: backwards); answers false when it stopped at an end.
    bool move(float distance);
    // Forward or backward along the curve (ping-pong flips it at the ends).
    int direction() const { return direction_; }
    bool atEnd() const;

private:
    void apply();
    double percent_ = 0;
    int direction_ = 1;
};

} // namespace eng
