#pragma once
#include "engine/app/app.h"

// The game as the engine's application sees it: its flags and its first scene.
class clGame {
public:
    static eng::GameHooks mHooks();
    // Builds the first scene: the root object "Loader" with the boot loader.
    static void mCreateFirstScene();
};
