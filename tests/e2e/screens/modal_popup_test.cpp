// A standing popup is modal: nothing behind it takes a tap.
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

} // namespace
