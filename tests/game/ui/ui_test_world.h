#pragma once
// A fresh world with the menu manager (its camera and popup manager) for the interface tests.
#include <gtest/gtest.h>

#include "boot/clGame.h"
#include "engine/app/frame_loop.h"
#include "engine/app/platform.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "shared/clGameRefs.h"
#include "ui/framework/clMenuCamera.h"
#include "ui/framework/clMenuManager.h"

class UiWorld : public ::testing::Test {
protected:
    UiWorld() {
        eng::Platform::setIdentity(clGame::mIdentity()); // the interface font, as the game hands it over
        clGameRefs::mClear();
        clMenuCamera::isIphoneX = false;
    }
    ~UiWorld() override { clGameRefs::mClear(); }
    void frame(float dt = 1.0f / 60.0f) { eng::runFrame(ctx, dt); }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i)
            frame(dt);
    }
    clMenuManager& menus() {
        if (!menus_) {
            // As in the game: the manager stands in the scene for a frame before it is initialised.
            menus_ = eng::instantiate(clMenuManager::cPREFAB_MENU_MANAGER)->getComponent<clMenuManager>();
            frame();
        }
        return *menus_;
    }

    eng::Context ctx{7};
    eng::ScopedLogCapture log;

private:
    clMenuManager* menus_ = nullptr;
};
