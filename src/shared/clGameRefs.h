/*
 * Keeps one static slot for each manager, camera and run object, so that code finds them without
 * passing pointers around. Components such as clSky and clRopeLine fill their own slot in awake.
 * Any slot can be empty, so test it before use.
 */
#pragma once
// The registry through which every component reaches the managers and the run engine.
#include <memory>

#include "engine/core/handle.h"
#include "shared/clGenericHolder.h"

// Declarations are enough for the slots; code that calls into one of these classes must include
// that class's own header.
class clMainCamera;
class clMenuCamera;
class clMenuManager;
class clLoader;
class clSoundManager;
class clProfileManager;
class clAdManager;
class clPlayfield;
class clAssetManager;
class clGameManager;
class clNewsManager;
class clLevelManager;
class clSky;
class clIsland;
class clRopeLine;
class clEngine;

class clGameRefs {
public:
    // Two levels can be empty: the shared pointer, and then the handles inside the holder once the
    // object is gone. clSky::mCamera tests both.
    static inline std::shared_ptr<clGenericHolder<clMainCamera>> pMainCamera;
    static inline std::shared_ptr<clGenericHolder<clMenuCamera>> pMenuCamera;
    static inline std::shared_ptr<clGenericHolder<clMenuManager>> pMenuManager;
    static inline eng::Ref<clLoader> pLoader;
    static inline eng::Ref<clSoundManager> pSoundManager;
    static inline eng::Ref<clProfileManager> pProfileManager;
    static inline eng::Ref<clAdManager> pAdManager;
    static inline eng::Ref<clPlayfield> pPlayfield;
    static inline eng::Ref<clAssetManager> pAssetManager;
    static inline eng::Ref<clGameManager> pGameManager;
    static inline eng::Ref<clNewsManager> pNewsManager;
    static inline eng::Ref<clLevelManager> pLevelManager;
    static inline eng::Ref<clSky> pSky;
    static inline eng::Ref<clIsland> pIsland;
    static inline eng::Ref<clRopeLine> pRopeLine;
    static inline std::shared_ptr<clGenericHolder<clEngine>> pEngine;

    // Empties every member; for tests that build a fresh world.
    static void mClear() {
        // This list is kept by hand: a new member needs its reset here, or a test would still see
        // the previous world's entry.
        pMainCamera.reset();
        pMenuCamera.reset();
        pMenuManager.reset();
        pLoader.reset();
        pSoundManager.reset();
        pProfileManager.reset();
        pAdManager.reset();
        pPlayfield.reset();
        pAssetManager.reset();
        pGameManager.reset();
        pNewsManager.reset();
        pLevelManager.reset();
        pSky.reset();
        pIsland.reset();
        pRopeLine.reset();
        pEngine.reset();
    }
};
