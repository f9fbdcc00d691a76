#include "engine/app/app.h"
#include "engine/core/context.h"
#include "engine/input/input.h"
#include "engine/net/download.h"
#include "engine/render/render_system.h"

namespace eng {
namespace {

// No window, no audio device: a fixed step; input comes only from a script.
class HeadlessDriver : public Driver {
public:
    bool open(const AppOptions& o, std::string&) override {
        dt_ = o.dt;
        return true;
    }
    bool pollEvents(Input&, long) override { return true; }
    float frameTime() override { return dt_; }
    // A transfer in flight finishes before the next frame (each within its own timeout), so the
    // same server gives the same run however fast the frames go.
    void endFrame(long) override {
        if (auto* d = Context::exists() ? ctx().findService<Downloader>() : nullptr) d->waitIdle();
    }
    // The null backend counts the draws a window would make, so headless benchmarks report them.
    long drawCalls() const override {
        return Context::exists() ? ctx().service<RenderSystem>().drawCalls() : 0;
    }

private:
    float dt_ = 1.0f / 60.0f;
};

} // namespace

std::unique_ptr<Driver> makeHeadlessDriver() {
    return std::make_unique<HeadlessDriver>();
}

} // namespace eng
