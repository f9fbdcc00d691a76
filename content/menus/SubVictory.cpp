// The victory screen: the header over the level's tile, the two fields that count up, and
// the buttons to the menu, the next level and a retry.
#include "content/clContent.h"
#include "content/menus/clMenuParts.h"
#include "engine/core/resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "shared/clGameData.h"
#include "ui/framework/clMenuPositionComponent.h"
#include "ui/framework/clMenuScaler.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/screens/clSubVictory.h"
#include "ui/screens/clWgtLevelBlock.h"

namespace {
using B = clUiBuild;
using P = clMenuParts;

// A counting text swells while it counts and settles back when it lands.
eng::TextMesh& bang(eng::TextMesh& t) {
    // The scale of 1.25 is the factor by which the builder below divides its fitting boxes, so the
    // two must change together.
    auto* s = t.gameObject().addComponent<clMenuScaler>();
    s->scaledOutScale = {1, 1, 1};
    s->scaledInScale = {1.25f, 1.25f, 1};
    s->interpolationTime = 0.12f;
    return t;
}
} // namespace

// Builds the screen under the given root and hands clSubVictory references to the header, the
// pivot and the counting texts. All the visible parts hang from the one pivot, so moving it moves
// the whole screen.
static void mBuildSubVictory(eng::GameObject& root) {
    auto* menu = root.addComponent<clSubVictory>();
    menu->pMenuName = "Victory";

    // The 11 is positive here, where mPopupPivot passes -11 for a block that comes from below the
    // screen.
    auto& pivot = B::mPivot(root, "MainPivot", {0, 0.3f, 0}, {0, 11, 0});
    eng::GameObject& block = pivot.gameObject();
    const eng::Vec2 panel{6.4f, 6.6f};
    P::mPanel(block, panel, {0, 0.9f, 0.05f});
    const float inside = B::mPanelInside(panel).x;
    auto& header = B::mText(block, "Header", "VICTORY!", 0.8f, {0, 3.45f, 0}, B::mRgb(P::cCAPTION), 12);
    header.outlineWidth = 0.16f;
    B::mFit(header, {inside, 0.9f});
    menu->pHeader = P::mRef(header);

    auto& tile = B::mSprite(block, "LevelBlock",
                            clUiArt::mRoundButton(B::mRgb(P::cGOLD_TOP), B::mRgb(P::cGOLD_BOTTOM)),
                            {1.5f, 1.5f}, {0, 1.85f, -0.01f}, {1, 1, 1, 1}, 11);
    auto* level = tile.gameObject().addComponent<clWgtLevelBlock>();
    // The tile takes a zero-based id, so a displayed stage of 1 gives id 0. The stage is read when
    // this builder runs, not when the template is registered.
    level->id = clGameData::pStage.pDisplay - 1;
    level->baseSprite = P::mRef(tile);
    auto& id = B::mText(tile.gameObject(), "ID", "", 0.6f, {0, 0.05f, -0.02f}, {1, 1, 1, 1}, 13);
    // The text starts out empty, so the fit gives the box that a later number has to stay within.
    B::mFit(id, B::mPanelInside({1.5f, 1.5f}) - eng::Vec2(0, 0.1f));
    level->txtID = P::mRef(id);

    const char* captions[] = {"LEVEL SCORE", "TOTAL SCORE"};
    // There are two captions, so DATA_FIELD_COUNT must not exceed 2 unless the array grows with
    // it. The descriptions sit at y 0.45 and -1.0, each value 0.6 below its own, at -0.15 and
    // -1.6.
    for (int i = 0; i < clSubVictory::DATA_FIELD_COUNT; ++i) {
        const float y = 0.45f - 1.45f * static_cast<float>(i);
        const std::string n = std::to_string(i);
        // Fitted as they swell when they count.
        auto& desc = P::mPanelText(block, "Desc" + n, captions[i], 0.4f, {0, y, 0});
        // Dividing by the swollen scale leaves room for the growth: a box 0.5 high becomes 0.4,
        // and 0.4 times 1.25 is 0.5 again.
        B::mFit(desc, eng::Vec2(inside, 0.5f) / 1.25f);
        auto& value = B::mText(block, "Value" + n, "0", 0.62f, {0, y - 0.6f, 0}, B::mRgb(P::cCAPTION), 12);
        B::mFit(value, eng::Vec2(inside, 0.75f) / 1.25f);
        // Both lists are filled in the same pass, so one index finds a description and its value.
        menu->pDataDesc.push_back(P::mRef(bang(desc)));
        menu->pDataValues.push_back(P::mRef(bang(value)));
    }

    // NEXT reaches from y -3.85 to -2.35 and the lower pair starts at -4.075, so the rows stay
    // apart. MENU ends at x -0.1 and RETRY begins at 0.1. Widening either button closes that gap
    // of 0.2.
    P::mLabelButton(block, "NextButton", {0, -3.1f, 0}, {4.2f, 1.5f}, P::cGREEN_TOP, P::cGREEN_BOTTOM, "NEXT",
                    0.75f, cNTF_NEXT_BTN);
    P::mLabelButton(block, "MenuButton", {-1.2f, -4.6f, 0}, {2.2f, 1.05f}, P::cBLUE_TOP, P::cBLUE_BOTTOM,
                    "MENU", 0.5f, cNTF_GO_MENU_BTN);
    P::mLabelButton(block, "RetryButton", {1.2f, -4.6f, 0}, {2.2f, 1.05f}, P::cRED_TOP, P::cRED_BOTTOM,
                    "RETRY", 0.5f, cNTF_TRY_AGAIN_BTN);
    menu->pMainPivot = P::mRef(pivot);
}

void clContent::mSubVictory() {
    eng::Resources::registerTemplate("Menus/SubMenus/SubVictory", &mBuildSubVictory);
}
