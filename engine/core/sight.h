#pragma once
// What the cameras saw at the last frame drawn, for work that only the picture needs (a figure's
// pose far off screen): a context service (ctx().service<Sight>()) that the renderer fills and
// others ask.
#include <array>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Sight {
public:
    // Room the cameras may move by between two frames, and more: an answer given a frame late
    // must still hold for the frame that follows.
    static constexpr float kMargin = 4.0f;

    // A new frame is being drawn: the views of the last one are forgotten.
    void begin() {
        volumes_.clear();
        known_ = true;
    }
    // A camera's view volume: six planes (a, b, c, d), (a, b, c) of unit length, inside where
    // ax + by + cz + d >= 0.
    void add(const std::array<Vec4, 6>& planes) { volumes_.push_back(planes); }
    // Whether a sphere may show: within kMargin of a volume seen at the last frame, or anywhere
    // while no frame has been drawn.
    bool mayShow(const Vec3& center, float radius) const;

private:
    std::vector<std::array<Vec4, 6>> volumes_;
    bool known_ = false;
};

} // namespace eng
