/*
 * Turns a list of points into a curve measured by length, and moves objects along it. setPoints
 * walks the curve once into a table of running distances; evaluate searches that table to turn a
 * fraction of the length into a segment and a parameter, then computes the point from the curve
 * itself. The scene component maps the results through its transform when the points are local.
 * The follower stores only a fraction and a sign, and move needs the component's scaled length to
 * turn world distance into a fraction.
 */
#include "engine/path/spline.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// setPoints lays out the table with this step count and evaluate divides by it to find the segment
// again, so both must use the same number.
constexpr int kSamplesPerSegment = 32;
}

// Closing adds the segment from the last point back to the first: 4 points give 3 segments open
// and 4 closed.
std::size_t Spline::segmentCount() const {
    if (points_.size() < 2) return 0;
    return closed_ ? points_.size() : points_.size() - 1;
}

// Uniform Catmull-Rom between point `seg` and the next one; the ends of an open curve repeat
// their end points so the curve starts and stops exactly on them.
Vec3 Spline::segmentPoint(std::size_t seg, float t) const {
    const std::size_t n = points_.size();
    auto at = [&](long i) -> const Vec3& {
        // The index can be -1 or run past the end, and % keeps a negative sign, so n is added
        // before the second %: with n = 4, -1 becomes 3 and 5 becomes 1.
        if (closed_)
            return points_[static_cast<std::size_t>(((i % static_cast<long>(n)) + static_cast<long>(n)) %
                                                    static_cast<long>(n))];
        return points_[static_cast<std::size_t>(std::clamp<long>(i, 0, static_cast<long>(n) - 1))];
    };
    const long i = static_cast<long>(seg);
    const Vec3& p0 = at(i - 1);
    const Vec3& p1 = at(i);
    const Vec3& p2 = at(i + 1);
    const Vec3& p3 = at(i + 2);
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

void Spline::setPoints(std::vector<Vec3> points, bool closed) {
    points_ = std::move(points);
    closed_ = closed && points_.size() > 2;
    samples_.clear();
    length_ = 0;
    const std::size_t segs = segmentCount();
    if (segs == 0) return;
    samples_.reserve(segs * kSamplesPerSegment + 1);
    // The start goes in once and k begins at 1, so a joint between segments is stored once and
    // sample s * 32 + k sits at parameter k / 32 of segment s.
    samples_.push_back({0.0f, points_.front()});
    for (std::size_t s = 0; s < segs; ++s)
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            const Vec3 p = segmentPoint(s, static_cast<float>(k) / kSamplesPerSegment);
            length_ += glm::length(p - samples_.back().position);
            samples_.push_back({length_, p});
        }
}

double Spline::percentAt(float distance) const {
    if (length_ <= 0) return 0;
    return clampPercent(static_cast<double>(distance) / static_cast<double>(length_));
}

Vec3 Spline::evaluate(double percent) const {
    if (points_.empty()) return Vec3(0);
    if (samples_.empty()) return points_.front();
    const float d = distanceAt(percent);
    // Finds the first sample at or beyond d. A distance of 0 lands on the first sample, which has
    // no predecessor to interpolate from.
    auto it = std::lower_bound(samples_.begin(), samples_.end(), d,
                               [](const Sample& s, float v) { return s.distance < v; });
    if (it == samples_.begin()) return it->position;
    if (it == samples_.end()) return samples_.back().position;
    const Sample& b = *it;
    const Sample& a = *(it - 1);
    const float span = b.distance - a.distance;
    // Between two dense samples: refine on the curve itself so the position stays on it.
    const std::size_t idx = static_cast<std::size_t>(it - samples_.begin());
    // Sample idx closes the interval opened by idx - 1: for idx = 40, 39 / 32 gives segment 1 and
    // 39 % 32 gives step 7, so the parameter lies between 7/32 and 8/32.
    const std::size_t seg = (idx - 1) / kSamplesPerSegment;
    const float k0 = static_cast<float>((idx - 1) % kSamplesPerSegment);
    const float f = span > 0 ? (d - a.distance) / span : 0.0f;
    return segmentPoint(seg, (k0 + f) / kSamplesPerSegment);
}

Vec3 Spline::direction(double percent) const {
    if (samples_.size() < 2 || length_ <= 0) return Vec3(0, 0, 1);
    // Looks 0.05 length units to each side, but at most 5% of the curve: length 10 gives 0.005. At
    // an end the clamp leaves a one-sided difference.
    const double eps = std::min(0.05, 0.05 / static_cast<double>(length_));
    double a = clampPercent(percent - eps), b = clampPercent(percent + eps);
    Vec3 d = evaluate(b) - evaluate(a);
    const float len = glm::length(d);
    return len > 1e-6f ? d / len : Vec3(0, 0, 1);
}

Vec3 SplineComputer::evaluatePosition(double percent) const {
    const Vec3 p = spline.evaluate(percent);
    return localSpace ? transform().transformPoint(p) : p;
}

Vec3 SplineComputer::evaluateDirection(double percent) const {
    const Vec3 d = spline.direction(percent);
    return localSpace ? transform().transformDirection(d) : d;
}

float SplineComputer::length() const {
    if (!localSpace) return spline.length();
    // A scaled object scales its curve; the uniform case is what paths use.
    const Vec3 s = transform().lossyScale();
    return spline.length() * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

void SplineFollower::setPercent(double p) {
    percent_ = p < 0 ? 0 : (p > 1 ? 1 : p);
    apply();
}

bool SplineFollower::atEnd() const {
    return wrap == Wrap::Clamp &&
           ((direction_ > 0 && percent_ >= 1.0) || (direction_ < 0 && percent_ <= 0.0));
}

bool SplineFollower::move(float distance) {
    SplineComputer* c = computer.get();
    if (!c) return false;
    const float len = c->length();
    if (len <= 0) {
        apply();
        return false;
    }
    // With length 10, moving 3 from 0.9 gives 1.2: Clamp stops at 1, Loop goes on at 0.2, PingPong
    // turns back to 0.8.
    double p = percent_ + static_cast<double>(distance) * direction_ / static_cast<double>(len);
    bool moving = true;
    switch (wrap) {
    case Wrap::Clamp:
        if (p >= 1.0 || p <= 0.0) moving = p > 0.0 && p < 1.0;
        p = std::clamp(p, 0.0, 1.0);
        break;
    case Wrap::Loop:
        p -= std::floor(p);
        break;
    case Wrap::PingPong:
        // A long move can reflect more than once: 2.5 becomes -0.5, then 0.5, and two flips
        // restore the direction.
        while (p > 1.0 || p < 0.0) {
            p = p > 1.0 ? 2.0 - p : -p;
            direction_ = -direction_;
        }
        break;
    }
    percent_ = p;
    apply();
    return moving;
}

void SplineFollower::apply() {
    SplineComputer* c = computer.get();
    if (!c) return;
    transform().setPosition(c->evaluatePosition(percent_) + offset);
    if (applyRotation) {
        // The sign makes the object face its travel after a ping-pong turn; a negative distance
        // passed to move does not turn it.
        Vec3 d = c->evaluateDirection(percent_) * static_cast<float>(direction_);
        transform().setRotation(lookRotation(d, Vec3(0, 1, 0)));
    }
}

} // namespace eng
