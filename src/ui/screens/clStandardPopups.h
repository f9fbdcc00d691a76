#pragma once
// The four plain message boxes: one, two, three or no buttons.
#include "engine/core/handle.h"
#include "ui/framework/clPopup.h"

namespace eng {
class TextMesh;
}

class clPopupNoButtons : public clPopup {
public:
    void SetCaption(const std::string& text) override;
    void SetMessage(const std::string& text) override;
    void start() override;

    eng::Ref<eng::TextMesh> caption;
    eng::Ref<eng::TextMesh> message;
};

class clPopupOk : public clPopup {
public:
    void SetCaption(const std::string& text) override;
    void SetMessage(const std::string& text) override;
    void SetButtonAText(const std::string& text) override;
    void SetButtonANotification(const std::string& name) override;
    void start() override;

    eng::Ref<eng::TextMesh> caption;
    eng::Ref<eng::TextMesh> message;
    eng::Ref<clMenuTouchComponent> buttonA;
    eng::Ref<eng::TextMesh> buttonAText;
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
