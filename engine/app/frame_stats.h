#pragma once
// Frame times of a run, overall and by the game's state, for --bench.
#include <string>
#include <vector>

namespace eng {

class FrameStats {
public:
    // One frame's duration, filed under the state the game was in (empty: no state named).
    void add(double ms, const char* state);
    // What one frame's pixels cost (per pixel of the framebuffer: pixel shader runs, samples that
    // passed the depth test), filed as add() files its duration.
    void addShading(double shaded, double depthPassed, const char* state);
    // A frame in which the game's clock stood still: a paused game, whose frames are the pause
    // screen's and not the game's.
    void addStill() { ++stillFrames_; }
    // Time from the start of the application to the first frame presented.
    void setFirstFrame(double ms) { firstFrameMs_ = ms; }
    // A step of the start-up that ended `ms` after the start of the application (reported in order).
    void markStartup(const char* step, double ms) { startup_.push_back({step, ms}); }
    // A warning first if the clock stood still in any frame; then frames, mean and 99th percentile overall,
    // the draw calls per frame, then one line per state in the order the states first appeared
    // (and one more for each state's shading, where it was counted).
    std::string report(long drawCalls) const;

private:
    struct Series {
        std::string state;
        std::vector<double> ms;
        double shaded = 0, depthPassed = 0;
        long shadedFrames = 0;
    };
    Series& series(const char* state);
    struct Step {
        const char* name;
        double endMs;
    };
    double firstFrameMs_ = 0;
    long stillFrames_ = 0;
    std::vector<Step> startup_;
    Series all_;
    std::vector<Series> byState_;
};

} // namespace eng
