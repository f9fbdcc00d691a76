#pragma once
#include "engine/app/app.h"

// The game as the engine's application sees it: its name and folders, its flags and its first scene.
class clGame {
public:
    // Its name, folders and interface font; the tests' worlds adopt it too.
    static eng::AppIdentity mIdentity();
    static eng::GameHooks mHooks();
    // Every folder's message tables, trace keys and hooks, from the bottom layer up; once, before
    // the templates (clContent::mRegister) and the first frame.
    static void mRegisterTypes();
    // Builds the first scene: the root object "Loader" with the boot loader.
    static void mCreateFirstScene();
    // The part of the game a frame belongs to, for --bench: boot, menu, race, goal or outcome.
    static const char* mFrameState();
};
