/*
 * Passes the texts and notification names given to a message box on to its text meshes and
 * buttons. The classes build on one another, each adding a button to the setters it inherits.
 * Every start() here hands mCheckParts one flag for each part its box needs, true where the
 * reference is set.
 */
#include "ui/screens/clStandardPopups.h"

#include "engine/render/text_mesh.h"
#include "ui/framework/clMenuTouchComponent.h"

void clTextPopup::mSetText(const eng::Ref<eng::TextMesh>& aText, const std::string& aValue) {
    if (eng::TextMesh* m = aText.get()) m->setText(aValue);
}

void clTextPopup::SetCaption(const std::string& text) {
    mSetText(caption, text);
}
void clTextPopup::SetMessage(const std::string& text) {
    mSetText(message, text);
}
void clOneButtonPopup::SetButtonAText(const std::string& text) {
    mSetText(buttonAText, text);
}
void clOneButtonPopup::SetButtonANotification(const std::string& name) {
    mWireButton(buttonA.get(), name);
}

// Lists no button, since this box has none.
void clPopupNoButtons::start() {
    mCheckParts({bool(caption), bool(message)});
}
void clPopupOk::start() {
    mCheckParts({bool(caption), bool(message), bool(buttonA), bool(buttonAText)});
}

void clPopupYesNo::SetButtonBText(const std::string& text) {
    mSetText(buttonBText, text);
}
void clPopupYesNo::SetButtonBNotification(const std::string& name) {
    mWireButton(buttonB.get(), name);
}
// Does not call clPopupOk::start(), so the list names the inherited parts again beside the second
// button's.
void clPopupYesNo::start() {
    mCheckParts(
        {bool(caption), bool(message), bool(buttonA), bool(buttonAText), bool(buttonB), bool(buttonBText)});
}

void clPopupYesNoCancel::SetButtonCText(const std::string& text) {
    mSetText(buttonCText, text);
}
void clPopupYesNoCancel::SetButtonCNotification(const std::string& name) {
    mWireButton(buttonC.get(), name);
}
// Replaces the two-button check in the same way: a part added to a base class must be added to
// this list too.
void clPopupYesNoCancel::start() {
    mCheckParts({bool(caption), bool(message), bool(buttonA), bool(buttonAText), bool(buttonB),
                 bool(buttonBText), bool(buttonC), bool(buttonCText)});
}
