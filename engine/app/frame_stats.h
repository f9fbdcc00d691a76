#pragma once
// Frame times of a run, overall and by the game's state, for --bench.
#include <string>
#include <vector>

namespace eng {

class FrameStats {
public:
    // One frame's duration, filed under the state the game was in (empty: no state named).
    void add(double ms, const char* state);
    // Time from the start of the application to the first frame presented.
    void setFirstFrame(double ms) { firstFrameMs_ = ms; }
    // Frames, mean and 99th percentile overall, the draw calls per frame, then one line per state
    // in the order the states first appeared.
    std::string report(long drawCalls) const;

private:
    struct Series {
        std::string state;
        std::vector<double> ms;
    };
    double firstFrameMs_ = 0;
    Series all_;
    std::vector<Series> byState_;
};

} // namespace eng
