/*
 * Gives every popup its shared behaviour: depth and drawing order, the shade beneath it, the
 * auto-dismiss timer, button wiring and the closing sequence. SetZorder comes first, because
 * AttachShadow takes both its depth and its order lift from zOrder. While the popup is open,
 * update counts towards pDismiss. To close it, the manager calls Cleanup and then
 * mSpringOutAndDestroy.
 */
#include "ui/framework/clPopup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/render_component.h"
#include "ui/framework/clFadeShadow.h"
#include "ui/framework/clInterpolator.h"
#include "ui/framework/clMenuPositionComponent.h"
#include "ui/framework/clMenuTouchComponent.h"

void clPopup::Cleanup() {
    WillCleanup();
    // A popup still updates while it springs out; with the callback gone, a timer that runs out
    // then does not ask the manager to close it again.
    pDismiss = nullptr;
    if (clFadeShadow* s = shadowInstance.get()) s->RequestfadeOut();
}

namespace {
void mLiftOrders(eng::GameObject& root, int by) {
    for (eng::Renderer* r : root.getComponentsInChildren<eng::Renderer>(true))
        r->sortingOrder += by;
}
} // namespace

int clPopup::mOrderLift() const {
    // Depths go -6, -7, ... from the first popup up.
    const int level = std::max(1, static_cast<int>(std::lround(cFIRST_Z_ORDER - zOrder)));
    return level * cORDERS_PER_POPUP;
}

void clPopup::SetZorder(float value) {
    zOrder = value;
    const int lift = mOrderLift();
    // Only the difference is added, so repeated calls do not pile up: going from depth -6 to -7
    // adds 200 - 100 = 100.
    mLiftOrders(gameObject(), lift - pOrderLift);
    pOrderLift = lift;
    if (clMenuPositionComponent* p = pivot.get()) {
        // Both spring targets get the new depth too, or the next spring would head for the old
        // one.
        p->showingPosition.z = value;
        p->hiddenPosition.z = value;
        eng::Vec3 pos = p->transform().localPosition();
        p->transform().setLocalPosition({pos.x, pos.y, value});
    }
}

void clPopup::AttachShadow(const std::string& aPrefab) {
    eng::GameObject* obj = eng::instantiate(aPrefab);
    if (!obj) return;
    // The shade is not made a child here, so its depth and lift are fixed at this moment and a
    // later SetZorder does not carry it along.
    obj->transform().setLocalPosition(obj->transform().localPosition() + eng::Vec3(0, 0, zOrder + 1.0f));
    // Under this popup and over everything else: the menus' parts and the popups below it.
    mLiftOrders(*obj, mOrderLift());
    shadowInstance = eng::Ref<clFadeShadow>(obj->getComponent<clFadeShadow>());
}

int clPopup::mBackResult() const {
    if (pSelfCancel) return cRESULT_SELF_CANCEL;
    // Three buttons give 0 + 3 - 1 = 2, which is button C. The self-cancel control wins over any
    // number of buttons.
    return pButtons > 0 ? cRESULT_BTN_A + pButtons - 1 : -1;
}

void clPopup::update() {
    if (!autoDismiss) return;
    autoDismissElapsedTime += clInterfaceStep();
    if (autoDismissTime <= autoDismissElapsedTime) {
        // Cleared before the call so the dismissal is asked for once only.
        autoDismiss = false;
        if (pDismiss) pDismiss();
    }
}

void clPopup::mSetButtonText(int i, const std::string& text) {
    switch (i) {
    case 0:
        SetButtonAText(text);
        break;
    case 1:
        SetButtonBText(text);
        break;
    case 2:
        SetButtonCText(text);
        break;
    case 3:
        SetButtonDText(text);
        break;
    default:
        break;
    }
}

void clPopup::mSetButtonNotification(int i, const std::string& name) {
    switch (i) {
    case 0:
        SetButtonANotification(name);
        break;
    case 1:
        SetButtonBNotification(name);
        break;
    case 2:
        SetButtonCNotification(name);
        break;
    case 3:
        SetButtonDNotification(name);
        break;
    default:
        break;
    }
}

void clPopup::mSpringIn() {
    if (clMenuPositionComponent* p = pivot.get()) p->SpringToShowingPosition(0);
}

void clPopup::mSpringOutAndDestroy() {
    clMenuPositionComponent* p = pivot.get();
    if (!p) {
        // Without a pivot there is nothing to spring, so the object is destroyed at once.
        eng::destroy(&gameObject());
        return;
    }
    for (clMenuTouchComponent* b : gameObject().getComponentsInChildren<clMenuTouchComponent>(true))
        b->SetInputEnabled(false);
    // The loop above reaches only touch components; this one also switches off colliders that have
    // none.
    for (eng::Collider2D* c : gameObject().getComponentsInChildren<eng::Collider2D>(true))
        c->setEnabled(false);
    p->SpringToHiddenPosition(0);
    eng::destroy(&gameObject(), cSPRING_OUT_TIME);
}

void clPopup::mWireButton(clMenuTouchComponent* button, const std::string& name) const {
    if (!button) return;
    // popupID must already be set, since it is copied into the hash as text. The touch component
    // posts this name only if its touchEventsEnabled is on, which is not changed here.
    button->touchUpNotification = name;
    button->touchNotificationHash = std::to_string(popupID);
}

void clPopup::mCheckParts(std::initializer_list<bool> parts) const {
    bool ok = static_cast<bool>(pivot);
    for (bool p : parts)
        ok = ok && p;
    if (!ok) eng::logLine("ERROR: Null components found on popup: " + gameObject().name());
}
