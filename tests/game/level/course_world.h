/*
 * Builds a small live scene for each test: the constructor resets the static game data and
 * references, creates the playfield and the asset manager, publishes both through clGameRefs and
 * runs one frame. Test bodies then add elements with place() and move time on with frame() or
 * frames(). The references are static and outlive a single test, so they are cleared on both sides
 * of it.
 */
#pragma once
// A fresh world with the playfield and the asset cache, stepped at 60 frames a second.
#include <gtest/gtest.h>

#include "engine/app/frame_loop.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "level/clAssetManager.h"
#include "shared/clGameData.h"
#include "shared/clGameRefs.h"
#include "shared/clPlayfield.h"

class CourseWorld : public ::testing::Test {
protected:
    CourseWorld() {
        clGameRefs::mClear();
        clGameData::pGame = {};
        clGameData::pStage = {};
        eng::GameObject* playfield = eng::instantiate("Playfield");
        clGameRefs::pPlayfield = eng::Ref<clPlayfield>(playfield->getComponent<clPlayfield>());
        eng::GameObject* assets = eng::instantiate("Managers/AssetManager");
        clGameRefs::pAssetManager = eng::Ref<clAssetManager>(assets->getComponent<clAssetManager>());
        frame();
    }
    ~CourseWorld() override { clGameRefs::mClear(); }

    void frame() { eng::runFrame(ctx, dt); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    clAssetManager& assets() { return *clGameRefs::pAssetManager; }
    // Creates and places an element the way the course builder does.
    eng::GameObject* place(std::int32_t aType, std::int32_t aID,
                           const eng::Vec3& aPosition = eng::Vec3(0, 0, 10),
                           const eng::Vec3& aRotation = eng::Vec3(0)) {
        eng::GameObject* obj = assets().mCreateAsset(aType, aID);
        assets().mSetAssetDefaults(aType, aID, aPosition, aRotation, clMonoBase::enBehavior::Null, 0.0f);
        return obj;
    }

    const float dt = 1.0f / 60.0f;
    // Members are initialised before the constructor body runs, so the context already exists when
    // the body instantiates its objects, and it is still there when the destructor clears the
    // references.
    eng::Context ctx{11};
    eng::ScopedLogCapture log;
};
