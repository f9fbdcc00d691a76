// The main menu: title and level at the top, sound and settings in the top-right corner,
// a large Play button with the leaderboard, rate and like buttons below.
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "ui/framework/clMenuPositionComponent.h"
#include "ui/framework/clMenuScaler.h"
#include "ui/framework/clMenuTouchComponent.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/framework/clUiBuild.h"
#include "ui/screens/clSubMain.h"

namespace {
using B = clUiBuild;
using Icon = clUiArt::enIcon;

clMenuTouchComponent& roundButton(eng::GameObject& parent, const std::string& name, eng::Vec3 pos, float size,
                                  int top, int bottom, Icon icon, const char* ntf, eng::SpriteRenderer** iconOut = nullptr) {
    auto& b = B::mButton(parent, name, pos, {size, size}, clUiArt::mRoundButton(B::mRgb(top), B::mRgb(bottom)), ntf);
    auto& s = B::mSprite(b.gameObject(), "Icon", clUiArt::mIcon(icon), {size * 0.6f, size * 0.6f}, {0, 0.03f, -0.02f},
                         {1, 1, 1, 1}, 2);
    if (iconOut) *iconOut = &s;
    return b;
}
} // namespace

ENG_TEMPLATE("Menus/SubMenus/SubMain") {
    auto* menu = root.addComponent<clSubMain>();
    menu->pMenuName = "Main";

    auto& top = B::mPivot(root, "TopPivot", {0, 2.7f, 0}, {0, 8.5f, 0});
    auto& title = B::mText(top.gameObject(), "Title", "TOLLIMERE", 0.92f, {0, 0.55f, 0}, B::mRgb(0xffd23f));
    title.outlineWidth = 0.16f;
    auto& level = B::mText(top.gameObject(), "LevelCaption", "Level 1", 0.7f, {0, -0.55f, 0});
    menu->txtLevel = eng::Ref<eng::TextMesh>(&level);
    auto& notice = B::mText(top.gameObject(), "Notice", "", 0.34f, {0, -1.5f, 0}, B::mRgb(0xffc0a8));
    menu->txtNotice = eng::Ref<eng::TextMesh>(&notice);

    auto& corner = B::mPivot(root, "TopRightPivot", {2.85f, 4.2f, 0}, {6.5f, 4.2f, 0}, true);
    eng::SpriteRenderer* soundIcon = nullptr;
    roundButton(corner.gameObject(), "SoundButton", {0, 0, 0}, 1.05f, 0x4fc3ff, 0x1f7fe0, Icon::SoundOff,
                cNTF_BTN_SOUND, &soundIcon);
    roundButton(corner.gameObject(), "SettingsButton", {-1.2f, 0, 0}, 1.05f, 0x4fc3ff, 0x1f7fe0, Icon::Settings,
                cNTF_BTN_SETTINGS);
    menu->srSoundIcon = eng::Ref<eng::SpriteRenderer>(soundIcon);
    menu->sprSoundOn = clUiArt::mIcon(Icon::SoundOn);
    menu->sprSoundOff = clUiArt::mIcon(Icon::SoundOff);

    auto& main = B::mPivot(root, "MainPivot", {0, -1.9f, 0}, {0, -10.5f, 0});
    auto& play = B::mShapeButton(main.gameObject(), "PlayButton", {0, 0.55f, 0}, {4.2f, 1.65f},
                                 clUiArt::mButtonShape(420, 165, B::mRgb(0x8cf04a), B::mRgb(0x2fb52f)), cNTF_BTN_PLAY);
    B::mText(play.gameObject(), "Label", "PLAY", 0.9f, {0, 0.08f, -0.02f});
    // A gentle pulse invites the first tap.
    auto& pulse = play.gameObject().transform().child(0)->gameObject();
    auto* scaler = pulse.addComponent<clMenuScaler>();
    scaler->style = clMenuScaler::STYLE_LOOP;
    scaler->initialState = clMenuScaler::STATE_SCALE_IN;
    scaler->scaledOutScale = {1, 1, 1};
    scaler->scaledInScale = {1.08f, 1.08f, 1};
    scaler->interpolationTime = 0.6f;

    // Close enough together to leave the lower-left corner to the news tile.
    roundButton(main.gameObject(), "LeaderboardButton", {-1.45f, -1.35f, 0}, 1.15f, 0xc07bff, 0x7a3fe0,
                Icon::Leaderboard, cNTF_BTN_GAME_CENTER);
    roundButton(main.gameObject(), "RateButton", {0, -1.35f, 0}, 1.15f, 0xffd84a, 0xf59a12, Icon::Rate,
                cNTF_BTN_RATE_APP);
    roundButton(main.gameObject(), "LikeButton", {1.45f, -1.35f, 0}, 1.15f, 0xff7fa8, 0xe0406e, Icon::Like,
                cNTF_BTN_LIKE);

    // The news tile places itself in its corner once a promoted game's video is ready.
    root.scene().instantiate("Menus/Newsfeed", &root.transform());

    menu->pTopPivot = eng::Ref<clMenuPositionComponent>(&top);
    menu->pTopRightPivot = eng::Ref<clMenuPositionComponent>(&corner);
    menu->pMainPivot = eng::Ref<clMenuPositionComponent>(&main);
}
