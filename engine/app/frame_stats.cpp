/*
 * Collects frame times and pixel costs and turns them into one text report. Each add() or
 * addShading() call files its numbers in the overall series and, when a state is named, in that
 * state's series, which is created the first time the state is seen. Nothing is averaged until
 * report(), which works from the stored samples and leaves them unchanged, so it can be called
 * again later in the run.
 */
#include "engine/app/frame_stats.h"

#include <algorithm>
#include <cstdio>

namespace eng {
namespace {

struct Summary {
    double mean = 0, p99 = 0;
};

// Sorts a copy, so the caller's samples stay in frame order. An empty list gives zeros, which
// covers a state that has shading but no frame times.
Summary summarise(const std::vector<double>& ms) {
    Summary s;
    if (ms.empty()) return s;
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double v : ms)
        sum += v;
    s.mean = sum / static_cast<double>(ms.size());
    // The index is cut down to a whole number: 200 frames give index 198, the second slowest,
    // while 100 frames or fewer give the slowest.
    s.p99 = sorted[std::min(sorted.size() - 1,
                            static_cast<std::size_t>(0.99 * static_cast<double>(sorted.size())))];
    return s;
}

} // namespace

// The reference points into byState_, and adding another state may move its elements, so use it
// before the next call.
FrameStats::Series& FrameStats::series(const char* state) {
    auto it =
        std::find_if(byState_.begin(), byState_.end(), [&](const Series& s) { return s.state == state; });
    if (it == byState_.end()) it = byState_.insert(byState_.end(), Series{state, {}});
    return *it;
}

void FrameStats::add(double ms, const char* state) {
    all_.ms.push_back(ms);
    if (state && *state) series(state).ms.push_back(ms);
}

void FrameStats::addShading(double shaded, double depthPassed, const char* state) {
    // The second entry is null for a frame without a state, which then counts only in the overall
    // series.
    for (Series* s : {&all_, state && *state ? &series(state) : nullptr})
        if (s) {
            s->shaded += shaded;
            s->depthPassed += depthPassed;
            ++s->shadedFrames;
        }
}

std::string FrameStats::report(long drawCalls) const {
    // With no frames there is no report at all, which also keeps the divisions by the frame count
    // below from dividing by zero.
    if (all_.ms.empty()) return {};
    const Summary s = summarise(all_.ms);
    const double frames = static_cast<double>(all_.ms.size());
    char line[256];
    std::string out;
    if (stillFrames_ > 0) {
        std::snprintf(
            line, sizeof line,
            "warning: the game was paused for %ld of these frames; they measure the pause, not the game\n",
            stillFrames_);
        out = line;
    }
    std::snprintf(
        line, sizeof line,
        "frames: %zu\nmean frame: %.3f ms (%.1f fps)\np99 frame: %.3f ms\ndraw calls per frame: %.1f\n",
        all_.ms.size(), s.mean, s.mean > 0 ? 1000.0 / s.mean : 0.0, s.p99,
        static_cast<double>(drawCalls) / frames);
    out += line;
    auto shading = [&](const Series& series, const char* name) {
        if (series.shadedFrames == 0) return;
        const auto n = static_cast<double>(series.shadedFrames);
        std::snprintf(line, sizeof line,
                      "%s: shader runs per pixel %.3f, depth-passed samples per pixel %.3f (%ld frames)\n",
                      name, series.shaded / n, series.depthPassed / n, series.shadedFrames);
        out += line;
    };
    shading(all_, "shading");
    std::snprintf(line, sizeof line, "first frame presented: %.1f ms\n", firstFrameMs_);
    out += line;
    // Steps hold their end time since the application started, so each one's length is its end
    // less the previous end: ends of 120 and 300 ms print as 120 and 180.
    double begin = 0;
    for (const Step& step : startup_) {
        std::snprintf(line, sizeof line, "start-up %s: %.1f ms\n", step.name, step.endMs - begin);
        out += line;
        begin = step.endMs;
    }
    for (const Series& series : byState_) {
        const Summary t = summarise(series.ms);
        std::snprintf(line, sizeof line, "state %s: frames %zu mean %.3f ms p99 %.3f ms\n",
                      series.state.c_str(), series.ms.size(), t.mean, t.p99);
        out += line;
        shading(series, ("state " + series.state + " shading").c_str());
    }
    return out;
}

} // namespace eng
