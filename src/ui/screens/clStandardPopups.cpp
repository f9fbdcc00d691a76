#include "ui/screens/clStandardPopups.h"

#include "engine/render/text_mesh.h"
#include "ui/framework/clMenuTouchComponent.h"

namespace {
void setText(const eng::Ref<eng::TextMesh>& t, const std::string& text) {
    if (eng::TextMesh* m = t.get()) m->setText(text);
}
} // namespace

void clPopupNoButtons::SetCaption(const std::string& text) { setText(caption, text); }
void clPopupNoButtons::SetMessage(const std::string& text) { setText(message, text); }
void clPopupNoButtons::start() { mCheckParts({bool(caption), bool(message)}); }

void clPopupOk::SetCaption(const std::string& text) { setText(caption, text); }
void clPopupOk::SetMessage(const std::string& text) { setText(message, text); }
void clPopupOk::SetButtonAText(const std::string& text) { setText(buttonAText, text); }
void clPopupOk::SetButtonANotification(const std::string& name) { mWireButton(buttonA.get(), name); }
void clPopupOk::start() { mCheckParts({bool(caption), bool(message), bool(buttonA), bool(buttonAText)}); }

void clPopupYesNo::SetButtonBText(const std::string& text) { setText(buttonBText, text); }
void clPopupYesNo::SetButtonBNotification(const std::string& name) { mWireButton(buttonB.get(), name); }
void clPopupYesNo::start() {
    mCheckParts({bool(caption), bool(message), bool(buttonA), bool(buttonAText), bool(buttonB), bool(buttonBText)});
}

void clPopupYesNoCancel::SetButtonCText(const std::string& text) { setText(buttonCText, text); }
void clPopupYesNoCancel::SetButtonCNotification(const std::string& name) { mWireButton(buttonC.get(), name); }
void clPopupYesNoCancel::start() {
    mCheckParts({bool(caption), bool(message), bool(buttonA), bool(buttonAText), bool(buttonB), bool(buttonBText),
                 bool(buttonC), bool(buttonCText)});
}
