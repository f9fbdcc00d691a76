// The game-over screen: the outcome on a panel with the best and this run's score, and the
// buttons back to the menu, play again and the leaderboard.
#include "content/clContent.h"
#include "content/menus/clMenuParts.h"
#include "engine/core/resources.h"
#include "engine/render/text_mesh.h"
#include "ui/framework/clMenuPositionComponent.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/screens/clSubGameOver.h"

static void mBuildSubGameOver(eng::GameObject& root) {
    using B = clUiBuild;
    using P = clMenuParts;
    auto* menu = root.addComponent<clSubGameOver>();
    menu->pMenuName = "GameOver";

    auto& pivot = B::mPivot(root, "MainPivot", {0, 0.3f, 0}, {0, 11, 0});
    eng::GameObject& block = pivot.gameObject();
    const eng::Vec2 panel{6.4f, 5.6f};
    P::mPanel(block, panel, {0, 1.1f, 0.05f});
    const float inside = B::mPanelInside(panel).x;
    // Two lines ("Try\nAgain!") between the panel's top and the scores.
    auto& outcome = B::mText(block, "Outcome", "", 0.85f, {0, 2.6f, 0}, B::mRgb(P::cCAPTION), 12);
    outcome.outlineWidth = 0.16f;
    B::mFit(outcome, {inside, 2.0f});
    // Two columns, each half the panel's inside less a gap.
    const float column = inside * 0.5f - 0.2f, x = inside * 0.25f + 0.05f;
    B::mFit(P::mPanelText(block, "BestCaption", "BEST", 0.42f, {-x, 0.85f, 0}), {column, 0.55f});
    B::mFit(P::mPanelText(block, "ScoreCaption", "SCORE", 0.42f, {x, 0.85f, 0}), {column, 0.55f});
    auto& best = P::mPanelText(block, "Best", "0", 0.7f, {-x, 0.05f, 0});
    auto& score = P::mPanelText(block, "Score", "0", 0.7f, {x, 0.05f, 0});
    B::mFit(best, {column, 0.9f});
    B::mFit(score, {column, 0.9f});
    menu->txtOutcome = P::mRef(outcome);
    menu->txtBest = P::mRef(best);
    menu->txtScore = P::mRef(score);

    auto& again = P::mLabelButton(block, "PlayAgainButton", {0, -2.45f, 0}, {5.0f, 1.5f}, P::cGREEN_TOP,
                                  P::cGREEN_BOTTOM, "PLAY AGAIN", 0.7f, cNTF_TRY_AGAIN_BTN);
    auto& toMenu = P::mLabelButton(block, "MenuButton", {-0.85f, -4.1f, 0}, {2.9f, 1.15f}, P::cBLUE_TOP,
                                   P::cBLUE_BOTTOM, "MENU", 0.55f, cNTF_GO_MENU_BTN);
    auto& board = P::mRoundButton(block, "LeaderboardButton", {1.7f, -4.1f, 0}, 1.2f, P::cPURPLE_TOP,
                                  P::cPURPLE_BOTTOM, clUiArt::enIcon::Leaderboard, cNTF_GAME_CENTER);
    menu->buttonsToActivateArray = {P::mRef(again), P::mRef(toMenu), P::mRef(board)};
    menu->pMainPivot = P::mRef(pivot);
}

void clContent::mSubGameOver() {
    eng::Resources::registerTemplate("Menus/SubMenus/SubGameOver", &mBuildSubGameOver);
}
