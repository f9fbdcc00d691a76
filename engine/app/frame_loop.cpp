#include "engine/app/frame_loop.h"

#include "engine/core/context.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_system.h"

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
    // cameras by depth, then the GUI pass (smaller GUI depth in front)
    RenderSystem& render = ctx.service<RenderSystem>();
    render.renderCameras();
    render.beginGui();
    scene.runGui();
    render.endGui();
    scene.endFrame();
}

} // namespace eng
