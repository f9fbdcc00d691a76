// The main menu: title and level at the top, sound and settings in the top-right corner,
// a large Play button with the leaderboard, rate and like buttons below.
#include "content/clContent.h"
#include "content/menus/clMenuParts.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/font.h"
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
using P = clMenuParts;
using Icon = clUiArt::enIcon;

struct RoundButton {
    const char* name;
    eng::Vec3 pos;
    float size;
    int top, bottom;
    Icon icon;
    const char* touchUp;
};
const RoundButton kSound{"SoundButton",   {0, 0, 0},      1.05f,         P::cBLUE_TOP,
                         P::cBLUE_BOTTOM, Icon::SoundOff, cNTF_BTN_SOUND};
const RoundButton kSettings{"SettingsButton", {-1.2f, 0, 0},    1.05f, P::cBLUE_TOP, P::cBLUE_BOTTOM,
                            Icon::Settings,   cNTF_BTN_SETTINGS};
// Close enough together to leave the lower-left corner to the news tile.
const RoundButton kBelowPlay[] = {
    {"LeaderboardButton",
     {-1.45f, -1.35f, 0},
     1.15f,
     P::cPURPLE_TOP,
     P::cPURPLE_BOTTOM,
     Icon::Leaderboard,
     cNTF_BTN_GAME_CENTER},
    {"RateButton", {0, -1.35f, 0}, 1.15f, P::cGOLD_TOP, P::cGOLD_BOTTOM, Icon::Rate, cNTF_BTN_RATE_APP},
    {"LikeButton", {1.45f, -1.35f, 0}, 1.15f, P::cPINK_TOP, P::cPINK_BOTTOM, Icon::Like, cNTF_BTN_LIKE},
};

clMenuTouchComponent& roundButton(eng::GameObject& parent, const RoundButton& b,
                                  eng::SpriteRenderer** iconOut = nullptr) {
    return P::mRoundButton(parent, b.name, b.pos, b.size, b.top, b.bottom, b.icon, b.touchUp, iconOut);
}

// The buttons' pictures and the texts' letters, made during the boot (a button a frame) so that
// the menu's first frame does not wait for them.
void paintAhead(const RoundButton& b) {
    clUiArt::mRoundButton(B::mRgb(b.top), B::mRgb(b.bottom));
    clUiArt::mIcon(b.icon);
}
} // namespace

static void mBuildSubMain(eng::GameObject& root) {
    auto* menu = root.addComponent<clSubMain>();
    menu->pMenuName = "Main";

    auto& top = B::mPivot(root, "TopPivot", {0, 2.7f, 0}, {0, 8.5f, 0});
    // The title clears the corner buttons above it; the level and the notice take a line each.
    auto& title =
        B::mText(top.gameObject(), "Title", "TOLLIMERE", 0.92f, {0, 0.28f, 0}, B::mRgb(P::cCAPTION));
    title.outlineWidth = 0.16f;
    const float width = B::cSCREEN.x - 2 * B::cSCREEN_MARGIN;
    B::mFit(title, {width, 1.25f});
    auto& level = B::mText(top.gameObject(), "LevelCaption", "Level 1", 0.7f, {0, -0.72f, 0});
    B::mFit(level, {width, 0.85f});
    menu->txtLevel = eng::Ref<eng::TextMesh>(&level);
    auto& notice = B::mText(top.gameObject(), "Notice", "", 0.34f, {0, -1.5f, 0}, B::mRgb(0xffc0a8));
    B::mFit(notice, {width, 0.9f});
    menu->txtNotice = eng::Ref<eng::TextMesh>(&notice);

    auto& corner = B::mPivot(root, "TopRightPivot", {2.85f, 4.2f, 0}, {6.5f, 4.2f, 0}, true);
    eng::SpriteRenderer* soundIcon = nullptr;
    roundButton(corner.gameObject(), kSound, &soundIcon);
    roundButton(corner.gameObject(), kSettings);
    menu->srSoundIcon = eng::Ref<eng::SpriteRenderer>(soundIcon);
    menu->sprSoundOn = clUiArt::mIcon(Icon::SoundOn);
    menu->sprSoundOff = clUiArt::mIcon(Icon::SoundOff);

    auto& main = B::mPivot(root, "MainPivot", {0, -1.9f, 0}, {0, -10.5f, 0});
    const eng::Vec2 playSize{4.2f, 1.8f};
    auto& play = B::mShapeButton(
        main.gameObject(), "PlayButton", {0, 0.55f, 0}, playSize,
        clUiArt::mButtonShape(420, 180, B::mRgb(P::cGREEN_TOP), B::mRgb(P::cGREEN_BOTTOM)), cNTF_BTN_PLAY);
    // Its pulse grows it by a twelfth: the box is that much smaller.
    B::mFit(B::mText(play.gameObject(), "Label", "PLAY", 0.9f, {0, 0.04f, -0.02f}),
            (B::mButtonInside(playSize) - eng::Vec2(0, 0.08f)) / 1.08f);
    // A gentle pulse invites the first tap.
    auto& pulse = play.gameObject().transform().child(0)->gameObject();
    auto* scaler = pulse.addComponent<clMenuScaler>();
    scaler->style = clMenuScaler::STYLE_LOOP;
    scaler->initialState = clMenuScaler::STATE_SCALE_IN;
    scaler->scaledOutScale = {1, 1, 1};
    scaler->scaledInScale = {1.08f, 1.08f, 1};
    scaler->interpolationTime = 0.6f;

    for (const RoundButton& b : kBelowPlay)
        roundButton(main.gameObject(), b);

    // The news tile places itself in its corner once a promoted game's video is ready.
    root.scene().instantiate("Menus/Newsfeed", &root.transform());

    menu->pTopPivot = eng::Ref<clMenuPositionComponent>(&top);
    menu->pTopRightPivot = eng::Ref<clMenuPositionComponent>(&corner);
    menu->pMainPivot = eng::Ref<clMenuPositionComponent>(&main);
}

void clContent::mSubMain() {
    eng::Resources::registerTemplate("Menus/SubMenus/SubMain", &mBuildSubMain);
    clUiArt::mAddAhead([] { eng::Font::defaultFont().measure("TOLLIMERE Level 0123456789 PLAY"); });
    clUiArt::mAddAhead([] {
        paintAhead(kSound);
        clUiArt::mIcon(Icon::SoundOn);
    });
    clUiArt::mAddAhead([] { paintAhead(kSettings); });
    clUiArt::mAddAhead([] { paintAhead(kBelowPlay[0]); });
    clUiArt::mAddAhead([] { paintAhead(kBelowPlay[1]); });
    clUiArt::mAddAhead([] { paintAhead(kBelowPlay[2]); });
}
