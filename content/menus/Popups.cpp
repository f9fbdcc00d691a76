// The standard message boxes: a light panel with a caption, a message and up to three buttons.
#include "engine/core/resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "ui/framework/clMenuPositionComponent.h"
#include "ui/framework/clMenuTouchComponent.h"
#include "ui/framework/clUiBuild.h"
#include "ui/screens/clStandardPopups.h"

namespace {
using B = clUiBuild;

struct stParts {
    eng::GameObject* pivot;
    eng::TextMesh* caption;
    eng::TextMesh* message;
};

stParts panel(eng::GameObject& root, clPopup& popup, float height) {
    root.setLayer(B::cUI_LAYER);
    auto& pivot = B::mPivot(root, "Pivot", {0, 0.3f, 0}, {0, 0.3f, 0});
    pivot.isHidding = false;
    B::mSprite(pivot.gameObject(), "Panel", clUiArt::mButton(600, 520, B::mRgb(0xf4fbff), B::mRgb(0xbfe3ff)),
               {6.2f, height}, {0, 0, 0.05f}, {1, 1, 1, 1}, 10);
    auto& caption = B::mText(pivot.gameObject(), "Caption", "", 0.7f, {0, height * 0.5f - 0.75f, 0}, B::mRgb(0xffd23f), 12);
    auto& message = B::mText(pivot.gameObject(), "Message", "", 0.5f, {0, 0.25f, 0}, {1, 1, 1, 1}, 12);
    popup.pivot = eng::Ref<clMenuPositionComponent>(&pivot);
    return {&pivot.gameObject(), &caption, &message};
}

void button(eng::GameObject& pivot, const char* name, float x, float y, int top, int bottom,
            eng::Ref<clMenuTouchComponent>& touch, eng::Ref<eng::TextMesh>& label) {
    auto& b = B::mButton(pivot, name, {x, y, -0.02f}, {2.2f, 0.95f}, clUiArt::mButton(220, 95, B::mRgb(top), B::mRgb(bottom)), "");
    b.gameObject().getComponent<eng::SpriteRenderer>()->sortingOrder = 11;
    auto& t = B::mText(b.gameObject(), "Label", "", 0.5f, {0, 0.04f, -0.02f}, {1, 1, 1, 1}, 13);
    touch = eng::Ref<clMenuTouchComponent>(&b);
    label = eng::Ref<eng::TextMesh>(&t);
}

template <class T>
stParts withTexts(T& popup, const stParts& p) {
    popup.caption = eng::Ref<eng::TextMesh>(p.caption);
    popup.message = eng::Ref<eng::TextMesh>(p.message);
    return p;
}
} // namespace

ENG_TEMPLATE("Menus/Popups/PopupOk") {
    auto& popup = *root.addComponent<clPopupOk>();
    stParts p = withTexts(popup, panel(root, popup, 4.4f));
    button(*p.pivot, "ButtonA", 0, -1.3f, 0x8cf04a, 0x2fb52f, popup.buttonA, popup.buttonAText);
}

ENG_TEMPLATE("Menus/Popups/PopupYesNo") {
    auto& popup = *root.addComponent<clPopupYesNo>();
    stParts p = withTexts(popup, panel(root, popup, 4.4f));
    button(*p.pivot, "ButtonA", -1.3f, -1.3f, 0x8cf04a, 0x2fb52f, popup.buttonA, popup.buttonAText);
    button(*p.pivot, "ButtonB", 1.3f, -1.3f, 0xff8a5c, 0xe0483a, popup.buttonB, popup.buttonBText);
}

ENG_TEMPLATE("Menus/Popups/PopupYesNoCancel") {
    auto& popup = *root.addComponent<clPopupYesNoCancel>();
    stParts p = withTexts(popup, panel(root, popup, 5.4f));
    button(*p.pivot, "ButtonA", -1.3f, -1.0f, 0x8cf04a, 0x2fb52f, popup.buttonA, popup.buttonAText);
    button(*p.pivot, "ButtonB", 1.3f, -1.0f, 0xff8a5c, 0xe0483a, popup.buttonB, popup.buttonBText);
    button(*p.pivot, "ButtonC", 0, -2.1f, 0x4fc3ff, 0x1f7fe0, popup.buttonC, popup.buttonCText);
}

ENG_TEMPLATE("Menus/Popups/PopupNoButtons") {
    auto& popup = *root.addComponent<clPopupNoButtons>();
    withTexts(popup, panel(root, popup, 3.4f));
}
