// A frame of the shop with all 56 product blocks alive and shown, against a frame of the main
// menu, in one program (headless: the null renderer builds and counts the draws).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "boot/clGame.h"
#include "engine/app/frame_loop.h"
#include "engine/app/platform.h"
#include "engine/core/context.h"
#include "engine/core/resources.h"
#include "profile/clProfileManager.h"
#include "shared/clGameRefs.h"
#include "shop/clSubShop.h"
#include "ui/framework/clMenuManager.h"
#include "ui/framework/clSwipeControl.h"

namespace {

// The benchmark library may call this several times with growing iteration counts, so each call
// builds its world from nothing and removes it again. Only the last frame loop is timed.
void mScreenFrames(benchmark::State& state, int aMenu) {
    // The process id keeps two runs at the same time out of each other's save folder.
    const auto save =
        std::filesystem::temp_directory_path() / ("tollimere-shop-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(save);
    eng::Resources::setDataRoot(TOLLIMERE_DATA_DIR);
    eng::Platform::setHeadless(true);
    eng::Platform::setIdentity(clGame::mIdentity());
    eng::Platform::setSaveFolder(save.string() + "/");
    clGameRefs::mClear();
    {
        // The inner block ends the context before the save folder is deleted.
        eng::Context ctx(7);
        auto* profile = eng::scene().createObject("ProfileManager")->addComponent<clProfileManager>();
        clGameRefs::pProfileManager = eng::Ref<clProfileManager>(profile);
        auto* menus = eng::instantiate(clMenuManager::cPREFAB_MENU_MANAGER)->getComponent<clMenuManager>();
        eng::runFrame(ctx, 1.0f / 60.0f);
        menus->Initialize();
        for (int i = 0; i < 10; ++i)
            eng::runFrame(ctx, 1.0f / 60.0f);
        // The 60 frames after the request give the screen change a second to finish before timing.
        menus->RequestMenuIndex(aMenu);
        for (int i = 0; i < 60; ++i)
            eng::runFrame(ctx, 1.0f / 60.0f);
        // Without a shop instance this step is skipped.
        if (clSubShop* shop = clSubShop::GetInstance()) {
            // Every block shown: none is hidden by its distance from the centre.
            clSwipeControl* swipe = shop->swipeControl.get();
            swipe->scaleInvisibleDistance = 1000;
            swipe->scaleDownDistance = 500;
            // Block 28 is the middle of the row: the farthest one, block 0, is then 28 blocks
            // away, so the widened distances have the least to cover.
            swipe->TravelToBlockIndex(28);
        }
        for (auto _ : state)
            eng::runFrame(ctx, 1.0f / 60.0f);
        // Cleared while the context still lives, so the global references do not outlast the
        // objects they name.
        clGameRefs::mClear();
    }
    std::filesystem::remove_all(save);
}

void BM_MainMenuFrame(benchmark::State& state) {
    mScreenFrames(state, clMenuManager::SUB_IDX_MAIN_MENU);
}
void BM_ShopFrameAll56Blocks(benchmark::State& state) {
    mScreenFrames(state, clMenuManager::SUB_IDX_SHOP);
}

BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShopFrameAll56Blocks)->Unit(benchmark::kMicrosecond);

} // namespace
