#pragma once
// A bare world for the race's pieces: a context, the menu camera the steering converts with,
// the race camera, and a clean shared state.
#include <memory>

#include "boot/clGame.h"
#include "engine/app/frame_loop.h"
#include "engine/app/platform.h"
#include "engine/core/context.h"
#include "engine/render/camera.h"
#include "level/clMonoBase.h"
#include "race/clMainCamera.h"
#include "shared/clGameData.h"
#include "shared/clGameRefs.h"
#include "ui/framework/clMenuCamera.h"

struct RaceWorld {
    std::unique_ptr<eng::Context> ctx;
    eng::Camera* menuCamera = nullptr;
    clMainCamera* raceCamera = nullptr;
    float dt = 1.0f / 60.0f;

    explicit RaceWorld(bool aRaceCamera = true) {
        eng::Platform::setIdentity(clGame::mIdentity()); // the interface font, as the game hands it over
        clGameRefs::mClear();
        clGameData::pGame = {};
        clGameData::pPlayer = {};
        clGameData::pStage = {};
        clGameData::pProperties = {};
        clMonoBase::pWarmUpDone = true;
        ctx = std::make_unique<eng::Context>(7);
        eng::GameObject* camObj = eng::scene().createObject("MenuCamera");
        camObj->transform().setPosition({0, 0, -20});
        menuCamera = camObj->addComponent<eng::Camera>();
        menuCamera->orthographic = true;
        menuCamera->orthographicSize = 5;
        menuCamera->cullingMask = 1u << 5;
        camObj->addComponent<clMenuCamera>();
        if (aRaceCamera) {
            eng::GameObject* race = eng::scene().createObject("MainCamera");
            race->setTag("MainCamera");
            race->addComponent<eng::Camera>();
            raceCamera = race->addComponent<clMainCamera>();
        }
    }
    ~RaceWorld() {
        ctx.reset();
        clGameRefs::mClear();
    }
    void frame() { eng::runFrame(*ctx, dt); }
    // The scenery a course brings has its own race camera; the registry knows the one in use.
    void useRegisteredCamera() {
        if (clGameRefs::pMainCamera) raceCamera = clGameRefs::pMainCamera->pScript.get();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    // Pixels per world unit of the menu camera across the screen.
    float pixelsPerUnit() const {
        return static_cast<float>(eng::screen().height) / (2.0f * menuCamera->orthographicSize);
    }
};
