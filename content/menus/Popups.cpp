// The standard message boxes: a light panel with a caption, a message and up to three buttons.
#include "content/clContent.h"
#include "content/menus/clMenuParts.h"
#include "engine/core/resources.h"
#include "engine/render/text_mesh.h"
#include "ui/screens/clStandardPopups.h"

namespace {
using B = clUiBuild;
using P = clMenuParts;

constexpr float cBUTTON_H = 0.95f;

// The panel with its caption at the top and its message between the caption and the buttons,
// whose row's top lies at `buttonsTop`; the popup's pivot.
eng::GameObject& panel(eng::GameObject& root, clTextPopup& popup, float height, float buttonsTop) {
    eng::GameObject& pivot = P::mPopupPivot(root, popup, height);
    const eng::Vec2 inside = B::mPanelInside({P::cPOPUP_WIDTH, height});
    const float captionY = height * 0.5f - 0.75f, captionH = 0.9f;
    eng::TextMesh& caption = B::mText(pivot, "Caption", "", 0.7f, {0, captionY, 0}, B::mRgb(P::cCAPTION), 12);
    B::mFit(caption, {inside.x, captionH});
    // The message's band, a little clear of the caption and of the buttons.
    const float top = captionY - captionH * 0.5f - 0.1f, bottom = buttonsTop + 0.15f;
    eng::TextMesh& message = P::mPanelText(pivot, "Message", "", 0.5f, {0, (top + bottom) * 0.5f, 0});
    B::mFit(message, {inside.x, top - bottom});
    popup.caption = P::mRef(caption);
    popup.message = P::mRef(message);
    return pivot;
}

void button(eng::GameObject& pivot, const char* name, float x, float y, int top, int bottom,
            eng::Ref<clMenuTouchComponent>& touch, eng::Ref<eng::TextMesh>& label, float width = 2.4f) {
    eng::TextMesh* text = nullptr;
    touch = P::mRef(P::mLabelButton(pivot, name, {x, y, -0.02f}, {width, cBUTTON_H}, top, bottom, "", 0.5f,
                                    "", &text, 11));
    label = P::mRef(*text);
}
} // namespace

static void mBuildPopupOk(eng::GameObject& root) {
    auto& popup = *root.addComponent<clPopupOk>();
    eng::GameObject& p = panel(root, popup, 4.4f, -1.3f + cBUTTON_H * 0.5f);
    // Alone in the box, the button has room for a longer word ("Resume").
    button(p, "ButtonA", 0, -1.3f, P::cGREEN_TOP, P::cGREEN_BOTTOM, popup.buttonA, popup.buttonAText, 3.0f);
}

static void mBuildPopupYesNo(eng::GameObject& root) {
    auto& popup = *root.addComponent<clPopupYesNo>();
    eng::GameObject& p = panel(root, popup, 4.4f, -1.3f + cBUTTON_H * 0.5f);
    button(p, "ButtonA", -1.4f, -1.3f, P::cGREEN_TOP, P::cGREEN_BOTTOM, popup.buttonA, popup.buttonAText);
    button(p, "ButtonB", 1.4f, -1.3f, P::cRED_TOP, P::cRED_BOTTOM, popup.buttonB, popup.buttonBText);
}

static void mBuildPopupYesNoCancel(eng::GameObject& root) {
    auto& popup = *root.addComponent<clPopupYesNoCancel>();
    eng::GameObject& p = panel(root, popup, 5.4f, -1.0f + cBUTTON_H * 0.5f);
    button(p, "ButtonA", -1.4f, -1.0f, P::cGREEN_TOP, P::cGREEN_BOTTOM, popup.buttonA, popup.buttonAText);
    button(p, "ButtonB", 1.4f, -1.0f, P::cRED_TOP, P::cRED_BOTTOM, popup.buttonB, popup.buttonBText);
    button(p, "ButtonC", 0, -2.1f, P::cBLUE_TOP, P::cBLUE_BOTTOM, popup.buttonC, popup.buttonCText);
}

static void mBuildPopupNoButtons(eng::GameObject& root) {
    auto& popup = *root.addComponent<clPopupNoButtons>();
    panel(root, popup, 3.4f, -1.7f + 0.3f);
}

void clContent::mPopups() {
    eng::Resources::registerTemplate("Menus/Popups/PopupOk", &mBuildPopupOk);
    eng::Resources::registerTemplate("Menus/Popups/PopupYesNo", &mBuildPopupYesNo);
    eng::Resources::registerTemplate("Menus/Popups/PopupYesNoCancel", &mBuildPopupYesNoCancel);
    eng::Resources::registerTemplate("Menus/Popups/PopupNoButtons", &mBuildPopupNoButtons);
}
