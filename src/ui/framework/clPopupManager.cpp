/*
 * Opens popups, keeps them in opening order in popupList, and turns their button presses into
 * answers. RequestPopup builds and wires a popup and returns its id; the button later posts that
 * id as text, mButtonPressed finds the popup by it, and mAnswer posts the result under the popup's
 * own notification name before removing it. The back action enters through mCloseTop and
 * auto-dismiss through RequestDismissPopUp. All closing paths end in RemovePopupInstance.
 * Initialize has to run before any button can be answered, as it registers the observers.
 */
#include "ui/framework/clPopupManager.h"

#include <algorithm>
#include <charconv>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "ui/framework/clFrameworkTypes.h"
#include "ui/framework/clMenuManager.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/framework/clPopup.h"

void clPopupManager::Initialize() {
    // Ids restart, so the next popup gets 1. Clearing the list only drops the handles and does not
    // close the popups.
    popupGUID_Generator = 0;
    popupList.clear();
    // Each name observed here needs a handler in the message table filled by
    // clFrameworkTypes::mPopupManager, as posts are delivered by name. Running this twice does no
    // double registration, because AddObserver skips duplicates.
    clNotificationCenter::AddObserver(this, NTF_BTN_CANCEL);
    clNotificationCenter::AddObserver(this, NTF_BTN_A);
    clNotificationCenter::AddObserver(this, NTF_BTN_B);
    clNotificationCenter::AddObserver(this, NTF_BTN_C);
    clNotificationCenter::AddObserver(this, NTF_BTN_D);
}

float clPopupManager::GetNewPopupZOrder() const {
    // The last live popup in the list decides, since the newest stands nearest. With a start of -5
    // and popups at -6 and -7, the next gets -8; once the one at -7 is closed, -7 is handed out
    // again.
    float z = POPUP_DEFAULT_START_Z_ORDER;
    for (const auto& ref : popupList)
        if (const clPopup* p = ref.get())
            if (p->zOrder < POPUP_DEFAULT_START_Z_ORDER) z = p->zOrder;
    return z - 1.0f;
}

clPopup* clPopupManager::InstantiatePopupPrefab(int typeID) {
    eng::GameObject* obj = nullptr;
    // An index outside the definitions leaves obj null, so it ends in the same log and null return
    // as a template that could not be created.
    if (typeID >= 0 && typeID < static_cast<int>(pPopupDefinitions.size()))
        obj = eng::instantiate(std::string(cPREFAB_POPUP_PATH) +
                               pPopupDefinitions[static_cast<std::size_t>(typeID)]);
    if (!obj) {
        eng::logLine("ERROR: Unable to instantiate requested popup of type index: " + std::to_string(typeID));
        return nullptr;
    }
    obj->transform().setParent(&transform(), false);
    clPopup* popup = obj->getComponent<clPopup>();
    if (!popup) {
        eng::logLine("ERROR: Unable to get popup component out of prefab instance: " + obj->name());
        return nullptr;
    }
    // The depth is chosen before the popup joins popupList, so it does not count itself.
    popup->SetZorder(GetNewPopupZOrder());
    return popup;
}

int clPopupManager::RequestPopup(const stPopupRequest& r) {
    // The id is used up even when the popup cannot be created, in which case the caller gets -1.
    ++popupGUID_Generator;
    clPopup* p = InstantiatePopupPrefab(r.typeID);
    if (!p) return -1;
    // The lambda keeps a handle and a copy of the id. A popup that outlives its manager then does
    // nothing, and later requests do not change which popup it closes.
    p->pDismiss = [manager = eng::Ref<clPopupManager>(this), id = popupGUID_Generator] {
        if (clPopupManager* m = manager.get()) m->RequestDismissPopUp(id);
    };
    p->popupType = r.typeID;
    p->resultNotificationName = r.resultNotification;
    // This must come before the button setters below, which copy the id into the touch components.
    p->popupID = popupGUID_Generator;
    p->autoDismiss = r.autoDismiss;
    p->autoDismissTime = r.autoDismissTime;
    p->autoDismissElapsedTime = 0;
    p->pButtons = r.buttons;
    p->pSelfCancel = r.selfCancel;
    if (r.withTexts) {
        p->SetCaption(r.caption);
        p->SetMessage(r.message);
    }
    static const char* const kButtons[] = {NTF_BTN_A, NTF_BTN_B, NTF_BTN_C, NTF_BTN_D};
    // At most four buttons are wired. A button without a matching entry in buttonTexts gets an
    // empty text, so two buttons with one text leave B blank.
    for (int i = 0; i < r.buttons && i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (r.withTexts) p->mSetButtonText(i, k < r.buttonTexts.size() ? r.buttonTexts[k] : std::string());
        p->mSetButtonNotification(i, kButtons[k]);
    }
    if (r.selfCancel) p->SetButtonSelfCancelNotification(NTF_BTN_CANCEL);
    // AttachShadow relies on the depth that InstantiatePopupPrefab has already set.
    if (r.withShadow) p->AttachShadow(pShadowPrefab);
    p->mSpringIn();
    // From here on the popup can be found by id; a press before this point would be logged as not
    // found.
    popupList.emplace_back(p);
    return p->popupID;
}

int clPopupManager::RequestPopupOK(int typeID, const std::string& caption, const std::string& message,
                                   const std::string& btnText, const std::string& resultNotification,
                                   bool withShadow) {
    // With a single button the back action gives the same answer as pressing it.
    return RequestPopup({.typeID = typeID,
                         .caption = caption,
                         .message = message,
                         .buttonTexts = {btnText},
                         .buttons = 1,
                         .resultNotification = resultNotification,
                         .withShadow = withShadow});
}

int clPopupManager::RequestPopupYesNo(int typeID, const std::string& caption, const std::string& message,
                                      const std::string& btnAText, const std::string& btnBText,
                                      const std::string& resultNotification, bool withShadow) {
    // The back action answers with button B, so btnBText should be the refusing choice.
    return RequestPopup({.typeID = typeID,
                         .caption = caption,
                         .message = message,
                         .buttonTexts = {btnAText, btnBText},
                         .buttons = 2,
                         .resultNotification = resultNotification,
                         .withShadow = withShadow});
}

int clPopupManager::RequestPopupYesNoCancel(int typeID, const std::string& caption,
                                            const std::string& message, const std::string& btnAText,
                                            const std::string& btnBText, const std::string& btnCText,
                                            const std::string& resultNotification) {
    // The back action answers with button C here, the last of the three.
    return RequestPopup({.typeID = typeID,
                         .caption = caption,
                         .message = message,
                         .buttonTexts = {btnAText, btnBText, btnCText},
                         .buttons = 3,
                         .resultNotification = resultNotification,
                         .withShadow = true});
}

int clPopupManager::RequestPopupCoinPacks(int typeID, const std::string& resultNotification) {
    // No texts are set, so the popup keeps the ones it came with. Since selfCancel is on, the back
    // action gives the self-cancel result and not button D, which would be a choice.
    return RequestPopup({.typeID = typeID,
                         .withTexts = false,
                         .buttons = 4,
                         .selfCancel = true,
                         .resultNotification = resultNotification,
                         .withShadow = true});
}

int clPopupManager::RequestPopupNoButtons(int typeID, const std::string& caption, const std::string& message,
                                          const std::string& resultNotification, bool autoDismiss,
                                          float autoDismissAfterElapsedTime) {
    // When the time runs out the popup is closed through RequestDismissPopUp, which posts no
    // result notification.
    return RequestPopup({.typeID = typeID,
                         .caption = caption,
                         .message = message,
                         .resultNotification = resultNotification,
                         .withShadow = true,
                         .autoDismiss = autoDismiss,
                         .autoDismissTime = autoDismissAfterElapsedTime});
}

bool clPopupManager::mIsModalStanding() {
    clMenuManager* m = clMenuManager::GetInstance();
    clPopupManager* p = m ? m->pPopupManager.get() : nullptr;
    if (!p) return false;
    // A popup that is springing out has already left the list and no longer counts as standing.
    return std::any_of(p->popupList.begin(), p->popupList.end(), [](const auto& r) { return r.alive(); });
}

clPopup* clPopupManager::GetPopupInstanceByID(int id) const {
    for (const auto& ref : popupList)
        if (clPopup* p = ref.get(); p && p->popupID == id) return p;
    return nullptr;
}

bool clPopupManager::RemovePopupInstance(clPopup* popup) {
    auto it =
        std::find_if(popupList.begin(), popupList.end(), [&](const auto& r) { return r.refersTo(popup); });
    // A second removal of the same popup ends here, because the first one took it off the list.
    if (!popup || it == popupList.end()) {
        eng::logLine("WARNING: popup was not found in popup list! Instance not destroyed...");
        return false;
    }
    // Taken off the list before Cleanup, so anything run from WillCleanup no longer finds this
    // popup by id and cannot remove it twice.
    popupList.erase(it);
    popup->Cleanup();
    // The popup stays around for its spring-out, so it is detached from the manager's object
    // first.
    popup->transform().setParent(nullptr);
    popup->mSpringOutAndDestroy();
    return true;
}

void clPopupManager::RemovePopupByID(int id) {
    if (clPopup* p = GetPopupInstanceByID(id)) RemovePopupInstance(p);
}

bool clPopupManager::RequestDismissPopUp(int theID) {
    clPopup* p = GetPopupInstanceByID(theID);
    if (!p) {
        eng::logLine("WARNING: Attempt to dismiss inexistent popup with id: " + std::to_string(theID));
        return false;
    }
    return RemovePopupInstance(p);
}

void clPopupManager::mButtonPressed(const clNotification& n, int result, const char* warning) {
    // The key is the one under which clMenuTouchComponent sends its hash, which
    // clPopup::mWireButton filled with the popup id.
    const std::string text = n.mGetString("dataStr");
    int id = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The whole text must be a number: "12" finds popup 12, while "12a" stops before the end and
    // is treated as not found.
    clPopup* p = (ec == std::errc() && ptr == text.data() + text.size()) ? GetPopupInstanceByID(id) : nullptr;
    if (!p) {
        eng::logLine(std::string(warning) + text);
        return;
    }
    mAnswer(*p, result);
}

void clPopupManager::mAnswer(clPopup& popup, int result) {
    // The id is kept because a handler may close the popup during the post, after which the
    // reference must not be used.
    const int id = popup.popupID;
    // The popup is still listed while the handlers run. A popup opened by one of them is therefore
    // placed above it: answering at depth -6 puts the new one at -7. Handlers read the result as a
    // number with mGetInt.
    if (!popup.resultNotificationName.empty())
        clNotificationCenter::PostNotification(this, popup.resultNotificationName, {{HASH_RESULT, result}});
    // Whoever took the answer may have closed the box already.
    if (clPopup* still = GetPopupInstanceByID(id)) RemovePopupInstance(still);
}

bool clPopupManager::mCloseTop() {
    clPopup* top = nullptr;
    // The list is in opening order, so the last live entry is the top one.
    for (const auto& ref : popupList)
        if (clPopup* p = ref.get()) top = p;
    // False tells the caller that no popup was open to take the back action.
    if (!top) return false;
    const int result = top->mBackResult();
    // A negative result means the popup has no button to answer with, so it is closed without
    // posting its result notification.
    if (result < 0) return RequestDismissPopUp(top->popupID);
    mAnswer(*top, result);
    return true;
}

// This handler and the four after it differ only in the result they pass on and the warning they
// log; the popup is identified by the data in the post, not by the sender.
void clPopupManager::NTF_POPUP_BTN_PRESSED_A(const clNotification& n) {
    mButtonPressed(n, RESULT_BTN_A,
                   "WARNING: Notification for btn A press on popup that was not found. id = ");
}
void clPopupManager::NTF_POPUP_BTN_PRESSED_B(const clNotification& n) {
    mButtonPressed(n, RESULT_BTN_B,
                   "WARNING: Notification for btn B press on popup that was not found. id = ");
}
void clPopupManager::NTF_POPUP_BTN_PRESSED_C(const clNotification& n) {
    mButtonPressed(n, RESULT_BTN_C,
                   "WARNING: Notification for btn C press on popup that was not found. id = ");
}
void clPopupManager::NTF_POPUP_BTN_PRESSED_D(const clNotification& n) {
    mButtonPressed(n, RESULT_BTN_D,
                   "WARNING: Notification for btn D press on popup that was not found. id = ");
}
void clPopupManager::NTF_POPUP_BTN_PRESSED_SELF_CANCEL(const clNotification& n) {
    mButtonPressed(n, RESULT_BTN_SELF_CANCEL,
                   "WARNING: Notification for btn SELF CANCEL press on popup that was not found. id = ");
}

void clFrameworkTypes::mPopupManager() {
    // Links the notification names to the handlers above. A name that is observed in Initialize
    // but absent here would reach the object without calling any of them.
    eng::MessageTable::of<clPopupManager>()
        .add(cNTF_POPUP_BTN_PRESSED_A, &clPopupManager::NTF_POPUP_BTN_PRESSED_A)
        .add(cNTF_POPUP_BTN_PRESSED_B, &clPopupManager::NTF_POPUP_BTN_PRESSED_B)
        .add(cNTF_POPUP_BTN_PRESSED_C, &clPopupManager::NTF_POPUP_BTN_PRESSED_C)
        .add(cNTF_POPUP_BTN_PRESSED_D, &clPopupManager::NTF_POPUP_BTN_PRESSED_D)
        .add(cNTF_POPUP_BTN_PRESSED_SELF_CANCEL, &clPopupManager::NTF_POPUP_BTN_PRESSED_SELF_CANCEL);
    eng::Trace::add("popups", [](eng::JsonWriter& w) {
        clMenuManager* m = clMenuManager::GetInstance();
        clPopupManager* p = m ? m->pPopupManager.get() : nullptr;
        // Returns before anything is written when there is no menu manager or popup manager;
        // otherwise the array lists the live popups from the bottom up and may be empty.
        if (!p) return false;
        w.beginArray();
        for (const auto& ref : p->popupList)
            if (const clPopup* popup = ref.get())
                w.beginObject().field("popupID", popup->popupID).field("zOrder", popup->zOrder).endObject();
        w.endArray();
        return true;
    });
}
