// A whole run simulated headless without drawing: the game boots, the autoplay bot presses
// Play and rides the course to its end. Reports simulated frames per second of the run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "boot/clGame.h"
#include "engine/app/platform.h"
#include "engine/core/context.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "race/clAutoPlayer.h"
#include "race/clEngine.h"
#include "shared/clGameData.h"
#include "shared/clGameRefs.h"

namespace {

// The frame loop without the cameras and the GUI pass.
void mSimulate(eng::Context& ctx, float dt) {
    eng::Scene& scene = ctx.scene();
    ctx.time().advance(dt);
    ctx.service<eng::Input>().beginFrame();
    scene.runStarts();
    scene.runUpdates();
    ctx.scheduler().run(ctx.time().time, ctx.time().unscaledTime);
    if (auto* world = ctx.findService<eng::PhysicsWorld>()) world->step();
    scene.runLateUpdates();
    scene.endFrame();
}

bool mRunning() {
    if (!clGameRefs::pEngine) return false;
    clEngine* e = clGameRefs::pEngine->pScript.get();
    return e && e->pPrgCtrl != clEngine::enPrgCtrl::Null && e->pPrgCtrl != clEngine::enPrgCtrl::Idle;
}

void BM_WholeRun(benchmark::State& state) {
    const auto save =
        std::filesystem::temp_directory_path() / ("tollimere-bench-" + std::to_string(::getpid()));
    eng::Resources::setDataRoot(TOLLIMERE_DATA_DIR);
    eng::Platform::setHeadless(true);
    std::int64_t runFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(save);
        std::filesystem::create_directories(save);
        eng::Platform::setSaveFolder(save.string() + "/");
        clGameRefs::mClear();
        auto ctx = std::make_unique<eng::Context>(1);
        clGame::mCreateFirstScene();
        eng::scene().createObject("AutoPlayer")->addComponent<clAutoPlayer>();
        // Boot and the main menu are not part of the run.
        int guard = 0;
        while (!mRunning() && ++guard < 2000)
            mSimulate(*ctx, 1.0f / 60.0f);
        state.ResumeTiming();
        std::int64_t frames = 0;
        while (mRunning() && frames < 10000) {
            mSimulate(*ctx, 1.0f / 60.0f);
            ++frames;
        }
        runFrames += frames;
        state.PauseTiming();
        ctx.reset();
        clGameRefs::mClear();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(save);
    state.counters["frames_per_run"] =
        benchmark::Counter(static_cast<double>(runFrames) / static_cast<double>(state.iterations()));
    state.counters["simulated_fps"] =
        benchmark::Counter(static_cast<double>(runFrames), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
