#pragma once
// Parts shared by the screens and popups: the light panel, the bright labelled buttons and
// the round icon buttons of the main menu, laid out in menu-camera units.
#include <string>

#include "engine/core/handle.h"
#include "ui/framework/clMenuTouchComponent.h"
#include "ui/framework/clUiBuild.h"

class clPopup;

class clMenuParts {
public:
    // Button colours (top, bottom of the gradient), the main menu's.
    static constexpr int cGREEN_TOP = 0x8cf04a, cGREEN_BOTTOM = 0x2fb52f;
    static constexpr int cBLUE_TOP = 0x4fc3ff, cBLUE_BOTTOM = 0x1f7fe0;
    static constexpr int cRED_TOP = 0xff8a5c, cRED_BOTTOM = 0xe0483a;
    static constexpr int cPURPLE_TOP = 0xc07bff, cPURPLE_BOTTOM = 0x7a3fe0;
    static constexpr int cGOLD_TOP = 0xffd84a, cGOLD_BOTTOM = 0xf59a12;
    static constexpr int cPINK_TOP = 0xff7fa8, cPINK_BOTTOM = 0xe0406e;
    static constexpr int cCAPTION = 0xffd23f;
    // Words on the light panel are dark: white would wash out there.
    static constexpr int cPANEL_TEXT = 0x0b3d91;
    // The popups' panel is this wide.
    static constexpr float cPOPUP_WIDTH = 6.2f;

    // The popups' light panel behind a block, drawn below its texts and buttons.
    static eng::SpriteRenderer& mPanel(eng::GameObject& parent, eng::Vec2 size,
                                       eng::Vec3 pos = {0, 0, 0.05f});
    // Dark words on the light panel, with a thin white edge instead of the dark outline.
    static eng::TextMesh& mPanelText(eng::GameObject& parent, const std::string& name,
                                     const std::string& text, float height, eng::Vec3 pos, int order = 12);
    // A rounded button with a white caption; `label` receives the caption's text mesh.
    static clMenuTouchComponent& mLabelButton(eng::GameObject& parent, const std::string& name, eng::Vec3 pos,
                                              eng::Vec2 size, int top, int bottom, const std::string& text,
                                              float textHeight, const std::string& touchUp,
                                              eng::TextMesh** label = nullptr, int order = 1);
    // A round button carrying a white icon; `icon` receives the icon's sprite.
    static clMenuTouchComponent& mRoundButton(eng::GameObject& parent, const std::string& name, eng::Vec3 pos,
                                              float size, int top, int bottom, clUiArt::enIcon icon,
                                              const std::string& touchUp,
                                              eng::SpriteRenderer** iconOut = nullptr, int order = 1);
    // A popup's moving block with its panel of `height`: it springs up from below the screen
    // when the popup opens and back down when it closes.
    static eng::GameObject& mPopupPivot(eng::GameObject& root, clPopup& popup, float height);
    template <class T> static eng::Ref<T> mRef(T& t) { return eng::Ref<T>(&t); }
};
