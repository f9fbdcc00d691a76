// The tutorial: a finger sways over the drag track; one button starts the run.
#include "engine/core/resources.h"
#include "engine/render/sprite_renderer.h"
#include "ui/framework/clMenuPositionComponent.h"
#include "ui/framework/clMenuScaler.h"
#include "ui/framework/clMenuTouchComponent.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/framework/clUiBuild.h"
#include "ui/screens/clSubTutorial.h"

ENG_TEMPLATE("Menus/SubMenus/SubTutorial") {
    using B = clUiBuild;
    auto* menu = root.addComponent<clSubTutorial>();
    menu->pMenuName = "Tutorial";
    auto& pivot = B::mPivot(root, "MainPivot", {0, 0, 0}, {0, -11, 0});
    B::mText(pivot.gameObject(), "Caption", "DRAG TO STEER", 0.75f, {0, 2.6f, 0}, B::mRgb(0xffd23f));
    B::mText(pivot.gameObject(), "Hint", "pick up the swimmers\nand dodge the rocks", 0.42f, {0, 1.5f, 0});
    B::mSprite(pivot.gameObject(), "Track", clUiArt::mButton(400, 60, B::mRgb(0xffffff, 0.9f), B::mRgb(0xcfe8ff, 0.9f)),
               {4.0f, 0.6f}, {0, 0, 0});
    auto& finger = B::mSprite(pivot.gameObject(), "Finger", clUiArt::mRoundButton(B::mRgb(0xffd84a), B::mRgb(0xf59a12)),
                              {0.9f, 0.9f}, {0, 0, -0.02f}, {1, 1, 1, 1}, 2);
    auto* anim = finger.gameObject().addComponent<clMenuScaler>();
    anim->style = clMenuScaler::STYLE_LOOP;
    anim->initialState = clMenuScaler::STATE_SCALE_IN;
    anim->scaledOutScale = {0.8f, 0.8f, 1};
    anim->scaledInScale = {1.15f, 1.15f, 1};
    anim->interpolationTime = 0.5f;
    menu->tutorialAnimator = eng::Ref<clMenuScaler>(anim);
    auto& go = B::mButton(pivot.gameObject(), "GoButton", {0, -2.4f, 0}, {3.6f, 1.4f},
                          clUiArt::mButton(360, 140, B::mRgb(0x8cf04a), B::mRgb(0x2fb52f)), cNTF_GO_GAME_BTN);
    B::mText(go.gameObject(), "Label", "GO!", 0.8f, {0, 0.06f, -0.02f});
    menu->pMainPivot = eng::Ref<clMenuPositionComponent>(&pivot);
}
