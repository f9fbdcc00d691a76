// A standing popup is modal, and so is the game services' screen: nothing behind either takes a
// tap.
#include "tests/e2e/game_run.h"

namespace {

class ModalPopup : public GameRun {};

TEST_F(ModalPopup, AStandingPopupBlocksATapOnPlayUntilItCloses) {
    // --show opens the popup over the resting main menu (from about frame 105); Play peeks out
    // between its two buttons.
    const std::string script = "200 tap PlayButton\n"
                               "240 tap ButtonA\n"
                               "300 tap PlayButton\n";
    ASSERT_EQ(run(330, script, "--show popup:yes-no"), 0) << output();
    const auto lines = trace();
    ASSERT_EQ(lines.size(), 330u);
    for (int f = 150; f < 239; ++f) {
        EXPECT_EQ(lines[static_cast<std::size_t>(f)]["gm"]["pPrgCtrl"], "MainMenu") << "frame " << f + 1;
        EXPECT_EQ(lines[static_cast<std::size_t>(f)]["popups"].size(), 1u) << "frame " << f + 1;
    }
    EXPECT_EQ(lines[260]["popups"].size(), 0u);
    EXPECT_EQ(lines[298]["gm"]["pPrgCtrl"], "MainMenu");
    EXPECT_EQ(lines.back()["gm"]["pPrgCtrl"], "Play") << "with the popup gone, Play starts the run";
}

// The leaderboard over the main menu: Play under it and the round button under its Close take no
// tap; Close closes it, and then Play starts the run.
TEST_F(ModalPopup, TheServicesScreenBlocksWhatIsBehindItUntilItsCloseIsTapped) {
    const std::string script = "200 tap PlayButton\n"
                               "240 mouse down 384 215\n" // Close, over the rate button
                               "242 mouse up\n"
                               "300 tap PlayButton\n";
    ASSERT_EQ(run(330, script, "--show services:best-score"), 0) << output();
    const auto lines = trace();
    ASSERT_EQ(lines.size(), 330u);
    for (int f = 150; f < 240; ++f) {
        EXPECT_EQ(lines[static_cast<std::size_t>(f)]["gm"]["pPrgCtrl"], "MainMenu") << "frame " << f + 1;
        EXPECT_TRUE(lines[static_cast<std::size_t>(f)].contains("services")) << "frame " << f + 1;
    }
    EXPECT_FALSE(lines[260].contains("services"));
    EXPECT_EQ(count(log(), "Open URL"), 0u) << "the rate button under Close stays still";
    EXPECT_EQ(lines[298]["gm"]["pPrgCtrl"], "MainMenu");
    EXPECT_EQ(lines.back()["gm"]["pPrgCtrl"], "Play") << "with the screen gone, Play starts the run";
}

} // namespace
