// The menu manager with its menu camera and popup manager.
#include "content/clContent.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "ui/framework/clMenuCamera.h"
#include "ui/framework/clMenuManager.h"
#include "ui/framework/clPopupManager.h"
#include "ui/framework/clUiBuild.h"

// Assembles one object tree for the menus: a camera and a popup manager on child objects, and the
// menu manager on the root. The children come first because the menu manager ends up holding
// references to both. Sub menus, popups and shadows are given as names, not built here.
static void mBuildMenuManager(eng::GameObject& root) {
    root.setLayer(clUiBuild::cUI_LAYER);
    eng::GameObject& camObj = clUiBuild::mChild(root, "MenuCamera", {0, 0, -20});
    auto* cam = camObj.addComponent<eng::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = clMenuCamera::cORTHOGRAPHIC_SIZE;
    cam->nearClipPlane = 0.3f;
    cam->farClipPlane = 100.0f;
    cam->depth = 10;
    // Clearing depth alone keeps the picture already drawn, so the menus appear over it.
    cam->clearFlags = eng::Camera::ClearFlags::Depth;
    // The mask has one bit per layer, so an object left off the UI layer is not drawn by this
    // camera.
    cam->cullingMask = 1u << clUiBuild::cUI_LAYER;
    auto* menuCam = camObj.addComponent<clMenuCamera>();

    eng::GameObject& popupsObj = clUiBuild::mChild(root, "PopupManager");
    // A popup's id is its place in the list: PopupUnlock is 6, PopupNewsfeed 10,
    // PopupOfflineEarnings 17. Removing or inserting an entry, even an empty one, shifts the ids
    // of those after it.
    auto* popups = popupsObj.addComponent<clPopupManager>();
    // By type id; the kinds this game has no box for stay empty.
    popups->pPopupDefinitions = {"PopupOk",
                                 "PopupYesNo",
                                 "PopupYesNoCancel",
                                 "PopupNoButtons",
                                 "",
                                 "",
                                 "PopupUnlock",
                                 "PopupEarnedStars",
                                 "",
                                 "",
                                 "PopupNewsfeed",
                                 "",
                                 "",
                                 "",
                                 "",
                                 "PopupDebugFeatures",
                                 "PopupEndRun",
                                 "PopupOfflineEarnings"};
    popups->pShadowPrefab = "Menus/Shadows/PopupShadow";

    auto* m = root.addComponent<clMenuManager>();
    m->initializationMenuIndex = clMenuManager::SUB_IDX_MAIN_MENU;
    m->pSubMenus = {"SubMain", "SubOptions",  "SubGameOver", "SubTutorial", "SubPause",
                    "SubShop", "SubMissions", "SubMap",      "SubVictory",  "SubDebugConsole"};
    m->SubMenuShadowPrefab = "Menus/Shadows/SubMenuShadow";
    m->pPopupManager = eng::Ref<clPopupManager>(popups);
    m->pMenuCameraObject = eng::Ref<clMenuCamera>(menuCam);
}

void clContent::mMenuManager() {
    eng::Resources::registerTemplate("Menus/MenuManager", &mBuildMenuManager);
}
