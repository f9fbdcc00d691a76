#pragma once
// The four plain message boxes: one, two, three or no buttons, and the texts and first button
// that other popups share with them.
#include "engine/core/handle.h"
#include "ui/framework/clPopup.h"

namespace eng {
class TextMesh;
}

// A popup whose caption and message the popup manager fills.
class clTextPopup : public clPopup {
public:
    void SetCaption(const std::string& text) override;
    void SetMessage(const std::string& text) override;

    eng::Ref<eng::TextMesh> caption;
    eng::Ref<eng::TextMesh> message;

protected:
    // A missing text is left alone.
    static void mSetText(const eng::Ref<eng::TextMesh>& aText, const std::string& aValue);
};

// ... and its first button, labelled and wired by the popup manager too.
class clOneButtonPopup : public clTextPopup {
public:
    void SetButtonAText(const std::string& text) override;
    void SetButtonANotification(const std::string& name) override;

    eng::Ref<clMenuTouchComponent> buttonA;
    eng::Ref<eng::TextMesh> buttonAText;
};

class clPopupNoButtons : public clTextPopup {
public:
    void start() override;
};

class clPopupOk : public clOneButtonPopup {
public:
    void start() override;
};

class clPopupYesNo : public clPopupOk {
public:
    void SetButtonBText(const std::string& text) override;
    void SetButtonBNotification(const std::string& name) override;
    void start() override;

    eng::Ref<clMenuTouchComponent> buttonB;
    eng::Ref<eng::TextMesh> buttonBText;
};

class clPopupYesNoCancel : public clPopupYesNo {
public:
    void SetButtonCText(const std::string& text) override;
    void SetButtonCNotification(const std::string& name) override;
    void start() override;

    eng::Ref<clMenuTouchComponent> buttonC;
    eng::Ref<eng::TextMesh> buttonCText;
};
