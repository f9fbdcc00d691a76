#include "engine/app/frame_loop.h"

#include "engine/core/context.h"

namespace eng {

void runFrame(Context& ctx, float unscaledDt) {
    Scene& scene = ctx.scene();
    ctx.time().advance(unscaledDt);
    ctx.service<Input>().beginFrame();
    scene.runStarts();
    scene.runUpdates();
    ctx.scheduler().run(ctx.time().time, ctx.time().unscaledTime);
    // trigger contacts: physics
    scene.runLateUpdates();
    // cameras: render
    scene.runGui();
    scene.endFrame();
}

} // namespace eng
