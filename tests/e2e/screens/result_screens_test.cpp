// The game-over screen opened over the main menu, played through input scripts.
#include "tests/e2e/game_run.h"

namespace {

class ResultScreen : public GameRun {
protected:
    const nlohmann::json& at(const std::vector<nlohmann::json>& lines, int frame) {
        return lines.at(static_cast<std::size_t>(frame - 1));
    }
};

TEST_F(ResultScreen, AHeldFingerKeepsTheButtonsDisabledAndBackToMenuReturnsOnce) {
    const std::string script = "100 mouse down 20 20\n" // a finger still down from the run
                               "250 mouse up\n"
                               "300 tap MenuButton\n"
                               "302 tap MenuButton\n";
    ASSERT_EQ(run(420, script, "--show game-over"), 0) << output();
    const auto lines = trace();
    ASSERT_EQ(lines.size(), 420u);
    EXPECT_EQ(at(lines, 200)["menu"]["activeSubMenuIndex"], 2);
    EXPECT_EQ(at(lines, 200)["gameOver"]["outcome"], "Try\nAgain!");
    for (int f = 150; f <= 250; ++f)
        EXPECT_EQ(at(lines, f)["gameOver"]["hasEnabledButton"], false) << f;
    EXPECT_EQ(at(lines, 252)["gameOver"]["hasEnabledButton"], true);
    EXPECT_EQ(at(lines, 252)["gameOver"]["buttonsEnabled"], (nlohmann::json{true, true, true}));

    // The press disables every button at once; the screen leaves and the game returns to the menu.
    int resetFrames = 0;
    for (int f = 300; f <= 420; ++f)
        resetFrames += at(lines, f)["gm"]["pPrgCtrl"] == "Reset";
    EXPECT_GT(resetFrames, 0);
    EXPECT_LT(resetFrames, 60) << "one fade and reset, not two";
    EXPECT_EQ(at(lines, 420)["gm"]["pPrgCtrl"], "MainMenu");
    EXPECT_EQ(at(lines, 420)["menu"]["activeSubMenuIndex"], 0);
    EXPECT_FALSE(at(lines, 420).contains("gameOver"));
}

TEST_F(ResultScreen, PlayAgainStartsARun) {
    ASSERT_EQ(run(330, "200 tap PlayAgainButton\n", "--show game-over"), 0) << output();
    const auto lines = trace();
    EXPECT_EQ(at(lines, 199)["gameOver"]["hasEnabledButton"], true);
    EXPECT_EQ(at(lines, 330)["gm"]["pPrgCtrl"], "Play");
    EXPECT_EQ(at(lines, 330)["menu"]["activeSubMenuIndex"], -1);
}

} // namespace
