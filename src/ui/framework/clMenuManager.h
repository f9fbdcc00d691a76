#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/messages.h"
#include "engine/core/object.h"

struct clNotification;
class clSubMenu;
class clPopupManager;
class clMenuCamera;

// Shows at most one sub-menu at a time and changes it over three of its frames. Lives on the
// scene object "MenuManager", built by the template "Menus/MenuManager" (with its popup
// manager and the menu camera "MenuCamera" under it) which the first scene places:
//   eng::instantiate(clMenuManager::cPREFAB_MENU_MANAGER);
// Nothing shows until Initialize(); then the sub-menu at initializationMenuIndex (0) appears.
class clMenuManager : public eng::Component {
public:
    static constexpr const char* cPREFAB_MENU_MANAGER = "Menus/MenuManager";
    static constexpr const char* cPREFAB_SUB_MENUS_PATH = "Menus/SubMenus/";
    static constexpr float TIME_TO_DELETE_OLD_SUB_MENU_DELAY = 0.5f;
    static constexpr int SUB_IDX_NONE = -1;
    static constexpr int SUB_IDX_MAIN_MENU = 0;
    static constexpr int SUB_IDX_OPTIONS = 1;
    static constexpr int SUB_IDX_GAME_OVER = 2;
    static constexpr int SUB_IDX_TUTORIAL = 3;
    static constexpr int SUB_IDX_PAUSE = 4;
    static constexpr int SUB_IDX_SHOP = 5;
    static constexpr int SUB_IDX_MISSIONS = 6;
    static constexpr int SUB_IDX_MAP = 7;
    // Screens the game's flow never opens (the show table and the console reach them).
    static constexpr int SUB_IDX_VICTORY = 8;
    static constexpr int SUB_IDX_DEBUG_CONSOLE = 9;

    enum STATE {
        NOT_INITIALIZED = 0,
        INITIALIZE = 1,
        IDLE = 2,
        TRANSITION_OUT = 3,
        TRANSITION_IN = 4,
        OFFLINE = 5,
        WAITING = 6
    };

    struct stIdleStateTasks {
        float elapsedTime = 0; // seconds idle with nothing pending
        bool newsfeedDone = false;
        void ResetSystem() {}
    };

    static clMenuManager* GetInstance();
    // The sub-menu shown now when it is a T, else none.
    template <class T> static T* mShown() {
        clMenuManager* m = GetInstance();
        return m ? dynamic_cast<T*>(m->pSubMenu.get()) : nullptr;
    }

    void Initialize();
    void RequestMenuIndex(int menuIdx);
    void RequestClearMenu();
    bool IsMenuIdle() const { return pCurrentState == IDLE || pCurrentState == OFFLINE; }
    void RequestEnableMenuCamera() {}
    void RequestDisableMenuCamera() {}

    // Notification handlers.
    void NTF_GO_MAIN_MENU();
    void NTF_GO_PREVIOUS();
    // The promoted game's store address, handed down by the news feed when it starts.
    static inline std::function<std::string()> pNewsStoreURL;
    void NTF_NEWSFEED_RESULT(const clNotification& n);
    // Messages the native side sends by method name.
    void IOS_MSG_SHARE_COMPLETED(const std::string& msg);
    void IOS_MSG_SHARE_FAILED(const std::string& msg);

    void awake() override;
    void start() override;
    void update() override;
    ENG_MESSAGE_TABLE(clMenuManager)

    STATE pCurrentState = NOT_INITIALIZED;
    int initializationMenuIndex = SUB_IDX_MAIN_MENU;
    std::vector<std::string> pSubMenus; // template names under cPREFAB_SUB_MENUS_PATH, by index
    int activeSubMenuIndex = SUB_IDX_NONE;
    int previousSubMenuIndex = SUB_IDX_NONE;
    eng::Ref<clSubMenu> pSubMenu;
    std::string SubMenuShadowPrefab; // template path of the sub-menu shadow
    eng::Ref<clPopupManager> pPopupManager;
    eng::Ref<clMenuCamera> pMenuCameraObject;
    int requestedMenuIndexBuffer = SUB_IDX_NONE;
    bool requestedClearMenus = false;
    bool requestedDisableMenuCamera = false;
    float cameraDisableRequestElapsedTime = 0;
    stIdleStateTasks idleTasks;

private:
    void mStateIdle();
    void mStateTransitionOut();
    void mLeaveSubMenu(const char* missingLine);
    eng::GameObject* mCreateSubMenu(int index);
    eng::Ref<eng::GameObject> pSubMenuObject; // the shown sub-menu's object, even without a clSubMenu
    static eng::Ref<clMenuManager> instance;
};
