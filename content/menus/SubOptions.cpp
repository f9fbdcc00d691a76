// The options screen: a panel with the sound switch, the tutorial reset and the privacy
// policy, the back button below it and the notice line at the bottom.
#include "content/clContent.h"
#include "content/menus/clMenuParts.h"
#include "engine/core/resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "ui/framework/clMenuPositionComponent.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/screens/clSubOptions.h"

// Builds the options screen under one moving pivot, so that panel, buttons and notice slide
// together, coming up from y -11 to 0.4. The menu component is added first and then collects
// references to the parts it changes later.
static void mBuildSubOptions(eng::GameObject& root) {
    using B = clUiBuild;
    using P = clMenuParts;
    auto* menu = root.addComponent<clSubOptions>();
    menu->pMenuName = "Options";

    auto& pivot = B::mPivot(root, "MainPivot", {0, 0.4f, 0}, {0, -11, 0});
    eng::GameObject& block = pivot.gameObject();
    const eng::Vec2 panel{6.4f, 6.4f};
    P::mPanel(block, panel, {0, 0.35f, 0.05f});
    const float inside = B::mPanelInside(panel).x;
    auto& title = B::mText(block, "Title", "OPTIONS", 0.8f, {0, 2.75f, 0}, B::mRgb(P::cCAPTION), 12);
    title.outlineWidth = 0.16f;
    B::mFit(title, {inside, 0.95f});

    // Filled by the round button call and dereferenced below, so the button must be made before
    // the reference is taken.
    eng::SpriteRenderer* soundIcon = nullptr;
    P::mRoundButton(block, "SoundButton", {-1.9f, 1.45f, -0.02f}, 1.15f, P::cBLUE_TOP, P::cBLUE_BOTTOM,
                    clUiArt::enIcon::SoundOff, cNTF_BTN_SOUND, &soundIcon, 11);
    // Clear of the sound button on its left.
    B::mFit(P::mPanelText(block, "SoundLabel", "Sound", 0.55f, {0.45f, 1.45f, 0}), {3.3f, 0.9f});
    menu->srSoundIcon = P::mRef(*soundIcon);
    // Both pictures are handed over so that the menu can switch the icon, which is built showing
    // sound off.
    menu->sprSoundOn = clUiArt::mIcon(clUiArt::enIcon::SoundOn);
    menu->sprSoundOff = clUiArt::mIcon(clUiArt::enIcon::SoundOff);

    P::mLabelButton(block, "TutorialButton", {0, 0.05f, -0.02f}, {5.0f, 1.0f}, P::cGOLD_TOP, P::cGOLD_BOTTOM,
                    "SHOW TUTORIAL", 0.48f, cNTF_RESET_TUTORIAL_BTN, nullptr, 11);
    auto& privacy =
        P::mLabelButton(block, "PrivacyButton", {0, -1.2f, -0.02f}, {5.0f, 1.0f}, P::cPURPLE_TOP,
                        P::cPURPLE_BOTTOM, "PRIVACY POLICY", 0.48f, cNTF_BTN_PRIVACY, nullptr, 11);
    menu->btnPrivacy = P::mRef(privacy.gameObject());

    // Below the panel, not on it: the panel ends at 0.35 - 3.2 = -2.85 and the button's top is at
    // -3.75 + 0.65 = -3.1.
    P::mLabelButton(block, "BackButton", {0, -3.75f, 0}, {3.6f, 1.3f}, P::cGREEN_TOP, P::cGREEN_BOTTOM,
                    "BACK", 0.75f, cNTF_BACK_BTN_PRESSED);
    auto& notice = B::mText(block, "Notice", "", 0.3f, {0, -4.85f, 0});
    // Outside the panel, so it may use the screen's width less the margins. Its band tops out at
    // -4.65, clear of the back button's lower edge at -4.4.
    B::mFit(notice, {B::cSCREEN.x - 2 * B::cSCREEN_MARGIN, 0.4f});
    menu->txtCopyright = P::mRef(notice);
    menu->pMainPivot = P::mRef(pivot);
}

void clContent::mSubOptions() {
    eng::Resources::registerTemplate("Menus/SubMenus/SubOptions", &mBuildSubOptions);
}
