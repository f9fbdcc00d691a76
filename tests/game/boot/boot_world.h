/*
 * Gives each test a clean state: the constructor names a save folder after the process and the
 * test, empties it and puts the shared game data and references back to their defaults. Tests then
 * step the engine by hand with frame(), at a fixed 1/60 of a second, so durations can be counted
 * in frames.
 */
#pragma once
// A fresh world for one test: its own context, save folder, registry and shared state.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "boot/clGame.h"
#include "boot/clScreenFader.h"
#include "engine/app/frame_loop.h"
#include "engine/app/platform.h"
#include "engine/core/context.h"
#include "shared/clGameData.h"
#include "shared/clGameRefs.h"

class BootWorld : public ::testing::Test {
protected:
    BootWorld() {
        eng::Platform::setIdentity(clGame::mIdentity()); // the interface font, as the game hands it over
        folder = std::filesystem::temp_directory_path() /
                 ("tollimere-boot-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        eng::Platform::setSaveFolder(folder.string());
        clGameRefs::mClear();
        clScreenFader::pInstance.reset();
        clGameData::pProperties = {};
        clGameData::pGame = {};
        clGameData::pPlayer = {};
        clGameData::pStage = {};
        clGameData::pLocalization = {};
    }
    ~BootWorld() override {
        clGameRefs::mClear();
        std::filesystem::remove_all(folder);
    }
    void frame() { eng::runFrame(ctx, 1.0f / 60.0f); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }

    std::filesystem::path folder;
    // Built before the constructor body and destroyed after the destructor body, so the references
    // are cleared while the context still exists.
    eng::Context ctx{7};
};
