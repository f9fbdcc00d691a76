#pragma once
#include <functional>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"

class clFadeShadow;
class clMenuPositionComponent;
class clMenuTouchComponent;

// Base of every popup. The popup manager fills it through the virtual setters; a button's
// notification setter gives its touch component the name and the popup id as its hash.
class clPopup : public eng::Component {
public:
    virtual void SetCaption(const std::string&) {}
    virtual void SetMessage(const std::string&) {}
    virtual void SetButtonAText(const std::string&) {}
    virtual void SetButtonBText(const std::string&) {}
    virtual void SetButtonCText(const std::string&) {}
    virtual void SetButtonDText(const std::string&) {}
    virtual void SetButtonANotification(const std::string&) {}
    virtual void SetButtonBNotification(const std::string&) {}
    virtual void SetButtonCNotification(const std::string&) {}
    virtual void SetButtonDNotification(const std::string&) {}
    virtual void SetButtonInputBlockerNotification(const std::string&) {}
    virtual void SetButtonSelfCancelNotification(const std::string&) {}
    virtual void WillCleanup() {}
    // The answer that Escape, a phone's back gesture or a gamepad's B gives: the last button
    // it was given (no, later, cancel, decline), the self-cancel control, or -1 for none (the
    // box is closed without an answer).
    virtual int mBackResult() const;

    // A popup and its shade are drawn over everything opened before them: the menus' parts keep
    // their orders below cORDERS_PER_POPUP, and each popup in the stack lifts its own parts by
    // that much over the one below.
    static constexpr int cORDERS_PER_POPUP = 100;
    // The first popup's depth; each one above it stands one nearer.
    static constexpr float cFIRST_Z_ORDER = -5.0f;
    // The answers: button A.. counts up from cRESULT_BTN_A; the self-cancel control.
    static constexpr int cRESULT_BTN_A = 0;
    static constexpr int cRESULT_SELF_CANCEL = 333;

    void Cleanup();
    void SetZorder(float value);
    // Puts the shade of template `aPrefab` under this popup.
    void AttachShadow(const std::string& aPrefab);
    void update() override;

    // Button i (0 = A .. 3 = D) through its own setter.
    void mSetButtonText(int i, const std::string& text);
    void mSetButtonNotification(int i, const std::string& name);
    // The pivot springs in from its hidden place when the popup opens; once closed, the popup
    // takes no more input, springs back out and is gone after cSPRING_OUT_TIME.
    static constexpr float cSPRING_OUT_TIME = 0.35f;
    void mSpringIn();
    void mSpringOutAndDestroy();

    // Closes this popup when its auto-dismiss time is up; the manager that opened it sets it.
    std::function<void()> pDismiss;
    int popupType = 0;
    int popupID = 0;
    float zOrder = 0;
    std::string resultNotificationName;
    bool autoDismiss = false;
    float autoDismissTime = 0;
    float autoDismissElapsedTime = 0;
    eng::Ref<clFadeShadow> shadowInstance;
    eng::Ref<clMenuPositionComponent> pivot;
    int pButtons = 0;         // buttons A.. wired by its request
    bool pSelfCancel = false; // the self-cancel control is wired too

protected:
    // The sorting-order lift its depth gives it (a multiple of cORDERS_PER_POPUP).
    int mOrderLift() const;
    // For the subclasses' button setters: the button posts `name` with this popup's id.
    void mWireButton(clMenuTouchComponent* button, const std::string& name) const;
    // Logs the null-components error when any of `parts` (and the pivot) is missing.
    void mCheckParts(std::initializer_list<bool> parts) const;

private:
    int pOrderLift = 0; // the lift applied to its parts so far
};
