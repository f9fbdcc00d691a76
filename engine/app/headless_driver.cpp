#include <fstream>
#include <sstream>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"

namespace eng {
namespace {

// No window, no audio device: a fixed step and the input script's events.
class HeadlessDriver : public Driver {
public:
    bool open(const AppOptions& o, std::string& error) override {
        dt_ = o.dt;
        if (o.inputFile.empty()) return true;
        std::ifstream in(o.inputFile);
        if (!in) {
            error = "cannot read input script " + o.inputFile;
            return false;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        if (!parseInputScript(ss.str(), events_, error)) {
            error = o.inputFile + ": " + error;
            return false;
        }
        return true;
    }
    bool pollEvents(Input& input, long frame) override {
        while (next_ < events_.size() && events_[next_].frame <= frame) input.queue(events_[next_++].event);
        return true;
    }
    float frameTime() override { return dt_; }
    // The null backend counts the draws a window would make, so headless benchmarks report them.
    long drawCalls() const override { return Context::exists() ? ctx().service<RenderSystem>().drawCalls() : 0; }

private:
    float dt_ = 1.0f / 60.0f;
    std::vector<ScriptedEvent> events_;
    std::size_t next_ = 0;
};

} // namespace

std::unique_ptr<Driver> makeHeadlessDriver() { return std::make_unique<HeadlessDriver>(); }

} // namespace eng
