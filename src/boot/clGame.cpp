#include "boot/clGame.h"

#include "boot/clLoader.h"
#include "engine/core/context.h"
#include "ui/framework/clMenuManager.h"

eng::GameHooks clGame::mHooks() {
    eng::GameHooks h;
    h.name = "Tollimere";
    h.version = "1.0.0";
    h.boot = [](const eng::AppOptions&) { mCreateFirstScene(); };
    return h;
}

void clGame::mCreateFirstScene() {
    eng::scene().createObject("Loader")->addComponent<clLoader>();
    // The menus wait, uninitialised, until the game manager builds the main menu.
    eng::instantiate(clMenuManager::cPREFAB_MENU_MANAGER);
}
