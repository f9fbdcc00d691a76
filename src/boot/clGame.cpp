#include "boot/clGame.h"

#include "engine/core/context.h"

eng::GameHooks clGame::mHooks() {
    eng::GameHooks h;
    h.name = "Tollimere";
    h.version = "1.0.0";
    h.boot = [](const eng::AppOptions&) { mCreateFirstScene(); };
    return h;
}

void clGame::mCreateFirstScene() { eng::scene().createObject("Loader"); }
