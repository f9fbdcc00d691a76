// Frames per second of a race-sized scene in a real window: 300 lit props over the sea and
// sky at 768 x 1024, frame cap off. Needs a display (run it under xvfb-run with LP_NUM_THREADS=2
// to compare with a bare SDL2 + OpenGL program on the same machine).
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/app/app.h"
#include "engine/app/frame_loop.h"
#include "engine/core/context.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"

namespace {

void buildScene() {
    eng::Scene& scene = eng::scene();
    eng::GameObject* cam = scene.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<eng::Camera>()->farClipPlane = 600;
    cam->transform().setPosition(eng::Vec3(0, 4, -9));
    cam->transform().setEulerAngles(eng::Vec3(11.5f, 0, 0));

    auto water = eng::Material::water(eng::Color(0.16f, 0.62f, 0.86f), eng::Color(0.03f, 0.26f, 0.58f));
    scene.createObject("Water")->addComponent<eng::MeshRenderer>(eng::meshes::plane(eng::Vec2(260, 420), 64, 104), water);

    // Props as low-poly as the game's: crates, ramps, buoys, barrels, rocks, rings.
    const std::shared_ptr<eng::Mesh> shapes[] = {
        eng::meshes::box(eng::Vec3(1)), eng::meshes::wedge(eng::Vec3(2, 1, 2)), eng::meshes::cone(0.5f, 1.4f, 6),
        eng::meshes::cylinder(0.5f, 1.2f, 6), eng::meshes::sphere(0.6f, 6, 4), eng::meshes::torus(0.6f, 0.2f, 8, 4)};
    const eng::Color colours[] = {{1, 0.45f, 0.1f}, {0.55f, 0.56f, 0.6f}, {0.75f, 0.2f, 0.15f}, {0.72f, 0.5f, 0.28f}};
    std::shared_ptr<eng::Material> mats[4];
    for (int i = 0; i < 4; ++i) mats[i] = eng::Material::lit(colours[i]);
    for (int i = 0; i < 300; ++i) {
        eng::GameObject* o = scene.createObject("Prop");
        o->addComponent<eng::MeshRenderer>(shapes[i % 6], mats[(i / 6) % 4]);
        float row = static_cast<float>(i / 10), col = static_cast<float>(i % 10);
        o->transform().setPosition(eng::Vec3((col - 4.5f) * 1.6f, 0.4f, 4 + row * 3.0f));
        o->transform().setEulerAngles(eng::Vec3(0, static_cast<float>(i) * 17.0f, 0));
    }
}

void BM_RaceSizedScene(benchmark::State& state) {
    eng::Context ctx(1);
    eng::AppOptions o;
    o.windowWidth = 768;
    o.windowHeight = 1024;
    o.uncapped = true;
    auto driver = eng::makeWindowDriver();
    std::string error;
    if (!driver->open(o, error)) {
        state.SkipWithError(("no display: " + error).c_str());
        return;
    }
    buildScene();
    eng::Input& input = ctx.service<eng::Input>();
    long frame = 0;
    for (int i = 0; i < 30; ++i, ++frame) { // warm up: uploads, first-use allocations
        driver->pollEvents(input, frame);
        eng::runFrame(ctx, 1.0f / 60.0f);
        driver->endFrame(frame);
    }
    long draws0 = driver->drawCalls();
    for (auto _ : state) {
        driver->pollEvents(input, frame);
        eng::runFrame(ctx, 1.0f / 60.0f);
        driver->endFrame(frame++);
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws/frame"] =
        static_cast<double>(driver->drawCalls() - draws0) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    driver->close();
}
BENCHMARK(BM_RaceSizedScene)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace
