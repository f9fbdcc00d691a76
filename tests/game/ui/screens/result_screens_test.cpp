/*
 * Tests the game over and victory screens, both opened through the menus and instantiated on their
 * own. Outcome, score and end state come from static game data, which a test fills in before the
 * screen's first frame and the fixture resets afterwards. The remaining checks follow the buttons,
 * which must wait until the menus are idle, and the victory numbers, which climb frame by frame to
 * their targets.
 */
#include "tests/game/ui/ui_test_world.h"

#include "engine/render/text_mesh.h"
#include "shared/clGameData.h"
#include "ui/framework/clMenuTouchComponent.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/screens/clSubGameOver.h"
#include "ui/screens/clSubVictory.h"
#include "ui/screens/clWgtLevelBlock.h"

namespace {

class ResultScreens : public UiWorld {
protected:
    // The game data is static and outlives the fixture, so without the reset a score or end state
    // would reach the next test.
    ~ResultScreens() override { clGameData::mReset(); }
    // Requests a screen, gives it four frames to open, and returns null if the standing screen is
    // not of type T.
    template <class T> T* open(int index) {
        menus().Initialize();
        frames(3);
        menus().RequestMenuIndex(index);
        frames(4);
        return dynamic_cast<T*>(menus().pSubMenu.get());
    }
};

TEST_F(ResultScreens, TheOutcomeReadsTryAgainUnlessTheRunWasWon) {
    using E = clGameData::enGameEnd;
    const std::pair<E, const char*> cases[] = {
        {E::Null, "Try\nAgain!"}, {E::Defeat, "Try\nAgain!"}, {E::Victory, "Level\nCompleted!"}};
    menus();
    for (const auto& [end, text] : cases) {
        clGameData::pGame.pEndState = end;
        auto* screen = eng::instantiate("Menus/SubMenus/SubGameOver")->getComponent<clSubGameOver>();
        frame();
        EXPECT_EQ(screen->txtOutcome->text, text);
        eng::destroy(&screen->gameObject());
    }
}

TEST_F(ResultScreens, GameOverButtonsWaitForTheScreenAndBackToMenuDisablesThemAtOnce) {
    auto* screen = open<clSubGameOver>(clMenuManager::SUB_IDX_GAME_OVER);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->buttonsToActivateArray.size(), 3u);
    frames(40);
    EXPECT_TRUE(screen->hasEnabledButton);
    for (const auto& b : screen->buttonsToActivateArray)
        EXPECT_TRUE(b->isInputEnabled);
    // The order of the two presses matters: trying again leaves the buttons enabled, whereas going
    // to the menu disables them, after which the first check could no longer hold.
    clNotificationCenter::PostNotification(nullptr, cNTF_TRY_AGAIN_BTN);
    for (const auto& b : screen->buttonsToActivateArray)
        EXPECT_TRUE(b->isInputEnabled) << "play again keeps them";
    clNotificationCenter::PostNotification(nullptr, cNTF_GO_MENU_BTN);
    for (const auto& b : screen->buttonsToActivateArray)
        EXPECT_FALSE(b->isInputEnabled);
    EXPECT_TRUE(menus().requestedClearMenus);
}

TEST_F(ResultScreens, GameOverButtonsStayDisabledDuringATransition) {
    menus().Initialize();
    frames(3);
    auto* screen = eng::instantiate("Menus/SubMenus/SubGameOver")->getComponent<clSubGameOver>();
    // This screen was instantiated directly, so the request does not replace it; it only makes the
    // menus busy. For two frames the buttons must hold back, and by the fourth the menus are idle
    // again and the buttons open.
    menus().RequestMenuIndex(clMenuManager::SUB_IDX_OPTIONS); // the menus change behind it
    for (int f = 0; f < 2; ++f) {
        frame();
        EXPECT_FALSE(menus().IsMenuIdle());
        EXPECT_FALSE(screen->hasEnabledButton);
        for (const auto& b : screen->buttonsToActivateArray)
            EXPECT_FALSE(b->isInputEnabled);
    }
    frames(2);
    EXPECT_TRUE(screen->hasEnabledButton);
}

TEST_F(ResultScreens, VictoryFieldsCountUpInStepsAndLandOnTheirTargets) {
    struct Case {
        int score, best;
        std::vector<int> field0, field1;
    };
    menus();
    // A score of 57 climbs by 5 and the last step is cut to 2, so it lands on 57 and not on 60. A
    // score of 7 climbs by 1, and 0 has nothing to climb.
    const Case cases[] = {
        {57, 0, {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 57}, {}},
        {7, 0, {1, 2, 3, 4, 5, 6, 7}, {}},
        {0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        clGameData::pProperties.pScore = c.score;
        auto* screen = eng::instantiate("Menus/SubMenus/SubVictory")->getComponent<clSubVictory>();
        screen->pScore.pBest = c.best;
        std::vector<int> seen[2];
        // The limit of 200 frames turns a count that does not finish into a failed check on the
        // state below, not an endless loop.
        for (int f = 0; f < 200 && screen->currentState != clSubVictory::STATE_IDLE; ++f) {
            frame();
            for (int i = 0; i < 2; ++i) {
                const int v = screen->dataBufferValues[static_cast<std::size_t>(i)];
                // Zeros and repeats are left out, so the list holds the values in the order they
                // appeared, however many frames one of them stayed.
                if (v != 0 && (seen[i].empty() || seen[i].back() != v)) seen[i].push_back(v);
            }
        }
        EXPECT_EQ(screen->currentState, clSubVictory::STATE_IDLE);
        EXPECT_EQ(seen[0], c.field0);
        EXPECT_EQ(seen[1], c.field1);
        EXPECT_EQ(screen->pDataValues[0]->text, std::to_string(c.score));
        eng::destroy(&screen->gameObject());
        frame();
    }
}

TEST_F(ResultScreens, TheLevelTileShowsItsIdFromOne) {
    menus();
    auto* tile = eng::instantiate("Menus/SubMenus/SubVictory")->getComponentInChildren<clWgtLevelBlock>();
    ASSERT_NE(tile, nullptr);
    tile->id = 4;
    frame();
    EXPECT_EQ(tile->txtID->text, "5");
}

} // namespace
