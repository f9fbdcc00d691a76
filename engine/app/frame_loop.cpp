#include "engine/app/frame_loop.h"

#include "engine/core/context.h"
#include "engine/physics/physics_world.h"

namespace eng {

void runFrame(Context& ctx, float unscaledDt) {
    Scene& scene = ctx.scene();
    ctx.time().advance(unscaledDt);
    ctx.service<Input>().beginFrame();
    scene.runStarts();
    scene.runUpdates();
    ctx.scheduler().run(ctx.time().time, ctx.time().unscaledTime);
    if (auto* world = ctx.findService<PhysicsWorld>()) world->step(); // trigger contacts
    scene.runLateUpdates();
    // cameras: render
    scene.runGui();
    scene.endFrame();
}

} // namespace eng
