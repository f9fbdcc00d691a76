/*
 * Runs the menus as a state machine: requests only store an index or a clear flag, and update acts
 * on them, one state per frame. With nothing shown, the idle state creates the requested menu at
 * once; otherwise the shown menu springs out first and the next frame replaces it. The
 * transition-in state then makes the requested index the active one. Clearing takes the same way
 * out but ends in OFFLINE, which the next RequestMenuIndex leaves. Go-to-menu notifications feed
 * the same requests, while native share messages are posted on as notifications.
 */
#include "ui/framework/clMenuManager.h"

#include "engine/app/platform.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "ui/framework/clFrameworkTypes.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/framework/clPopupManager.h"
#include "ui/framework/clSubMenu.h"

eng::Ref<clMenuManager> clMenuManager::instance;

namespace {

// The names go into the trace output; the final "?" covers a value outside the enumeration.
const char* mStateName(clMenuManager::STATE s) {
    switch (s) {
    case clMenuManager::NOT_INITIALIZED:
        return "NOT_INITIALIZED";
    case clMenuManager::INITIALIZE:
        return "INITIALIZE";
    case clMenuManager::IDLE:
        return "IDLE";
    case clMenuManager::TRANSITION_OUT:
        return "TRANSITION_OUT";
    case clMenuManager::TRANSITION_IN:
        return "TRANSITION_IN";
    case clMenuManager::OFFLINE:
        return "OFFLINE";
    case clMenuManager::WAITING:
        return "WAITING";
    }
    return "?";
}

} // namespace

clMenuManager* clMenuManager::GetInstance() {
    return instance.get();
}

void clMenuManager::awake() {
    clNotificationCenter::AddObserver(this, cNTF_GO_PREVIOUS);
    clNotificationCenter::AddObserver(this, cNTF_GO_MAIN_MENU);
    clNotificationCenter::AddObserver(this, cNTF_CLEAR_ALL_MENUS);
    clNotificationCenter::AddObserver(this, cNTF_NEWSFEED_RESULT);
    instance = eng::Ref<clMenuManager>(this);
}

void clMenuManager::start() {
    // This overwrites the state, so Initialize has to be called after start has run; an earlier
    // call would be undone here.
    pCurrentState = NOT_INITIALIZED;
}

// Missing parts are logged but do not stop the set-up, which the next update carries out.
void clMenuManager::Initialize() {
    if (!pPopupManager) eng::logLine("ERROR: PopupManager not assigned!");
    for (const auto& name : pSubMenus)
        if (name.empty())
            eng::logLine("ERROR: Sub menu not assigned. Check the submenus array on the MenuManager prefab.");
    pCurrentState = INITIALIZE;
}

// The last request wins: it replaces a pending index and cancels a pending clear. OFFLINE has to
// become IDLE here because update does nothing while OFFLINE and would not see the request.
void clMenuManager::RequestMenuIndex(int menuIdx) {
    if (pCurrentState == OFFLINE) pCurrentState = IDLE;
    requestedClearMenus = false;
    requestedDisableMenuCamera = false;
    requestedMenuIndexBuffer = menuIdx;
}

void clMenuManager::RequestClearMenu() {
    // The idle state takes this up ahead of a pending menu index. Raised while a menu is already
    // on its way out, it turns that change into a clear.
    requestedClearMenus = true;
}

void clMenuManager::NTF_GO_MAIN_MENU() {
    RequestMenuIndex(SUB_IDX_MAIN_MENU);
}
void clMenuManager::NTF_GO_PREVIOUS() {
    // With no earlier menu this requests SUB_IDX_NONE, which the idle state reads as nothing
    // pending. After a clear it brings back the menu that was cleared.
    RequestMenuIndex(previousSubMenuIndex);
}

void clMenuManager::NTF_NEWSFEED_RESULT(const clNotification& n) {
    if (n.mGetInt(clPopupManager::HASH_RESULT, -1) != clPopupManager::RESULT_BTN_A) return;
    // The promoted game's store page comes from the news feed; until it has one there is nothing to open.
    const std::string url = pNewsStoreURL ? pNewsStoreURL() : std::string();
    if (!url.empty()) eng::Platform::openUrl(url);
}

void clMenuManager::IOS_MSG_SHARE_COMPLETED(const std::string&) {
    clNotificationCenter::PostNotification(this, cNTF_HIGH_SCORE_SHARE_COMPLETE);
}
void clMenuManager::IOS_MSG_SHARE_FAILED(const std::string&) {
    clNotificationCenter::PostNotification(this, cNTF_HIGH_SCORE_SHARE_FAILED);
}

// Returns null for an index outside pSubMenus or an empty name. The test for a negative index
// comes before the cast, since SUB_IDX_NONE (-1) would become a huge unsigned index. A name "Foo"
// loads "Menus/SubMenus/Foo".
eng::GameObject* clMenuManager::mCreateSubMenu(int index) {
    if (index < 0 || index >= static_cast<int>(pSubMenus.size()) ||
        pSubMenus[static_cast<std::size_t>(index)].empty())
        return nullptr;
    return eng::instantiate(std::string(cPREFAB_SUB_MENUS_PATH) + pSubMenus[static_cast<std::size_t>(index)]);
}

// First half of a change: the parts start springing out and the observers are dropped, so the
// leaving menu no longer reacts to notifications while it waits for deletion. The state moves on
// even without a clSubMenu component, because the object itself still has to be destroyed;
// missingLine is the caller's log text for that case.
void clMenuManager::mLeaveSubMenu(const char* missingLine) {
    if (clSubMenu* sub = pSubMenu.get()) {
        sub->SpringOutComponents();
        sub->UnRegisterObservers();
    } else {
        eng::logLine(missingLine);
    }
    pCurrentState = TRANSITION_OUT;
}

void clMenuManager::update() {
    switch (pCurrentState) {
    case INITIALIZE:
        if (clPopupManager* p = pPopupManager.get()) p->Initialize();
        requestedClearMenus = false;
        requestedDisableMenuCamera = false;
        activeSubMenuIndex = SUB_IDX_NONE;
        previousSubMenuIndex = SUB_IDX_NONE;
        idleTasks.newsfeedDone = false;
        cameraDisableRequestElapsedTime = 0;
        idleTasks.elapsedTime = 0;
        // The first menu is only requested here; the idle state creates it at the next update.
        requestedMenuIndexBuffer = initializationMenuIndex;
        pCurrentState = IDLE;
        break;
    case IDLE:
        mStateIdle();
        break;
    case TRANSITION_OUT:
        mStateTransitionOut();
        break;
    case TRANSITION_IN:
        // One frame after creation the request becomes the active index. Emptying the buffer marks
        // it as served, and until this point activeSubMenuIndex does not yet name the new menu.
        activeSubMenuIndex = requestedMenuIndexBuffer;
        requestedMenuIndexBuffer = SUB_IDX_NONE;
        pCurrentState = IDLE;
        break;
    case NOT_INITIALIZED:
    case OFFLINE:
    case WAITING:
        break;
    }
}

void clMenuManager::mStateIdle() {
    if (requestedClearMenus) {
        // Nothing is shown, so the clear is already fulfilled and only the flag has to go.
        if (activeSubMenuIndex == SUB_IDX_NONE) {
            requestedClearMenus = false;
            return;
        }
        mLeaveSubMenu("Request to clear menu has failed beacuse there is no submenu object instantiated!");
        return;
    }
    if (requestedMenuIndexBuffer == SUB_IDX_NONE) {
        idleTasks.elapsedTime += eng::time().interfaceDelta();
        return;
    }
    // A request for the menu already shown is dropped, so the menu is not rebuilt.
    if (requestedMenuIndexBuffer == activeSubMenuIndex) {
        requestedMenuIndexBuffer = SUB_IDX_NONE;
        return;
    }
    // With no menu to spring out, the new one is created in this same frame and TRANSITION_OUT is
    // skipped.
    if (activeSubMenuIndex == SUB_IDX_NONE) {
        eng::GameObject* obj = mCreateSubMenu(requestedMenuIndexBuffer);
        if (!obj) {
            eng::logLine("Unable to instantiate requested sub menu with index: " +
                         std::to_string(requestedMenuIndexBuffer));
            return;
        }
        pSubMenuObject = eng::Ref<eng::GameObject>(obj);
        pSubMenu = eng::Ref<clSubMenu>(obj->getComponent<clSubMenu>());
        obj->transform().setParent(&transform(), false);
        if (clSubMenu* sub = pSubMenu.get()) {
            sub->SpringInComponents();
            sub->RegisterObservers();
        } else {
            eng::logLine("Unable to retrieve subMenu component from subMenu prefab: " + obj->name());
        }
        pCurrentState = TRANSITION_IN;
        return;
    }
    // The request stays in the buffer, where mStateTransitionOut reads it at the next update.
    mLeaveSubMenu("ERROR: failed to transition out the current subMenu because it's null!");
}

// Second half of a change, one update after mLeaveSubMenu. The old object lives on for
// TIME_TO_DELETE_OLD_SUB_MENU_DELAY, half a second in which its parts can spring out, while the
// references are released at once to make room for the new menu.
void clMenuManager::mStateTransitionOut() {
    eng::GameObject* old = pSubMenuObject.get();
    if (requestedClearMenus) {
        requestedClearMenus = false;
        previousSubMenuIndex = activeSubMenuIndex;
        activeSubMenuIndex = SUB_IDX_NONE;
        eng::destroy(old, TIME_TO_DELETE_OLD_SUB_MENU_DELAY);
        pSubMenu.reset();
        pSubMenuObject.reset();
        pCurrentState = OFFLINE;
        return;
    }
    // Has to be stored before the new menu is tried, since the failure branch below reads it as
    // the way back.
    previousSubMenuIndex = activeSubMenuIndex;
    eng::destroy(old, TIME_TO_DELETE_OLD_SUB_MENU_DELAY);
    pSubMenu.reset();
    pSubMenuObject.reset();
    eng::GameObject* obj = mCreateSubMenu(requestedMenuIndexBuffer);
    if (!obj) {
        // The old menu is already on its way out: nothing is shown, so bring the menu that was
        // left back rather than leave the player on an empty screen.
        eng::logLine("Unable to transition in requested sub menu with index: " +
                     std::to_string(requestedMenuIndexBuffer));
        // With menu 0 shown and a request for 9 that can't be created, previous is 0, active
        // becomes -1 and the buffer 0. The idle state then sees nothing shown and creates menu 0
        // afresh.
        activeSubMenuIndex = SUB_IDX_NONE;
        requestedMenuIndexBuffer = previousSubMenuIndex;
        pCurrentState = IDLE;
        return;
    }
    pSubMenuObject = eng::Ref<eng::GameObject>(obj);
    pSubMenu = eng::Ref<clSubMenu>(obj->getComponent<clSubMenu>());
    if (clSubMenu* sub = pSubMenu.get()) {
        sub->SpringInComponents();
        sub->RegisterObservers();
    } else {
        eng::logLine("ERROR: unable to retrieve submenu component class: " + obj->name());
    }
    obj->transform().setParent(&transform(), false);
    pCurrentState = TRANSITION_IN;
}

// Ties message names to methods. The two share messages are plain strings, which must stay equal
// to the names the native side sends.
void clFrameworkTypes::mMenuManager() {
    eng::MessageTable::of<clMenuManager>()
        .add(cNTF_GO_MAIN_MENU, &clMenuManager::NTF_GO_MAIN_MENU)
        .add(cNTF_GO_PREVIOUS, &clMenuManager::NTF_GO_PREVIOUS)
        .add(cNTF_NEWSFEED_RESULT, &clMenuManager::NTF_NEWSFEED_RESULT)
        .add("IOS_MSG_SHARE_COMPLETED", &clMenuManager::IOS_MSG_SHARE_COMPLETED)
        .add("IOS_MSG_SHARE_FAILED", &clMenuManager::IOS_MSG_SHARE_FAILED);
    // The manager is looked up on each call rather than captured, and without one the function
    // returns false before writing anything.
    eng::Trace::add("menu", [](eng::JsonWriter& w) {
        clMenuManager* m = clMenuManager::GetInstance();
        if (!m) return false;
        w.beginObject()
            .field("activeSubMenuIndex", m->activeSubMenuIndex)
            .field("pCurrentState", mStateName(m->pCurrentState))
            .field("previousSubMenuIndex", m->previousSubMenuIndex)
            .endObject();
        return true;
    });
}
