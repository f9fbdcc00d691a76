// The developer's console, clicked through an input script.
#include "tests/e2e/game_run.h"

#include "ui/screens/clSubDebugConsole.h"

namespace {

using C = clSubDebugConsole;

// "<frame> mouse down x y" and the release a frame later, at the centre of a GUI rectangle
// (GUI rows count from the top; the script's pixels from the bottom of the 1024-pixel screen).
std::string click(int frame, float x, float y) {
    return std::to_string(frame) + " mouse down " + std::to_string(static_cast<int>(x)) + " " +
           std::to_string(static_cast<int>(1024 - y)) + "\n" + std::to_string(frame + 1) + " mouse up\n";
}
std::string click(int frame, const eng::Rect& r) {
    return click(frame, r.center().x, r.center().y);
}

class DebugConsole : public GameRun {
protected:
    std::vector<std::string> logLines() const {
        std::vector<std::string> out;
        std::istringstream in(log());
        for (std::string l; std::getline(in, l);)
            out.push_back(l);
        return out;
    }
};

TEST_F(DebugConsole, EveryButtonWritesItsLineAndTheDeveloperPageOpensAPopup) {
    std::string s = click(200, C::mCell(3)) + click(204, C::mCell(4)) + click(208, C::mCell(5)) +
                    click(212, C::mCell(7, 0, 3)) + click(216, C::mCell(7, 1, 3)) +
                    click(220, C::mCell(7, 2, 3)) + click(224, C::mCell(8)) +
                    click(228, C::mCell(1, C::PAGE_META_DATA, 3));
    // The fifth option sits in the middle of the picker's second row; "Execute Option" below it.
    const eng::Rect picker = C::mCell(3);
    const float cell = (400 - 20) / 3.0f;
    s += click(240, picker.x + cell * 1.5f, picker.y + C::cSMALL_ROW * 1.5f);
    s += click(252, picker.x + 300, picker.y + 300 + C::cGAP + C::cROW + C::cGAP + C::cROW / 2);
    s += click(264, C::mCell(1, C::PAGE_DEVELOPER, 3));
    s += click(276, C::mDeveloperCell(6)); // the seventh entry of the show table: popup:ok
    ASSERT_EQ(run(330, s, "--show debug-console"), 0) << output();

    const std::vector<std::string> expected = {
        "Camera FX",       "Background Particles", "Fog",
        "Function 1",      "Function 2",           "Function 3",
        "DELETE PROFILES", "Meta data option : 4", "Developer: show popup:ok"};
    std::vector<std::string> seen;
    for (const std::string& l : logLines())
        if (std::find(expected.begin(), expected.end(), l) != expected.end()) seen.push_back(l);
    EXPECT_EQ(seen, expected);

    const auto lines = trace();
    EXPECT_EQ(lines[238]["console"]["toolbarInt"], C::PAGE_META_DATA);
    EXPECT_EQ(lines[250]["console"]["metaDataIndexSelector"], 4);
    EXPECT_EQ(lines.back()["menu"]["activeSubMenuIndex"], -1) << "the console left";
    EXPECT_EQ(lines.back()["popups"].size(), 1u) << "and the popup stands";
}

TEST_F(DebugConsole, CloseOnCommandAndBackClearTheMenus) {
    ASSERT_EQ(run(260, click(200, C::mCell(0)), "--show debug-console"), 0) << output();
    auto lines = trace();
    EXPECT_EQ(lines[198]["menu"]["activeSubMenuIndex"], 9);
    EXPECT_EQ(lines.back()["menu"]["activeSubMenuIndex"], -1);

    ASSERT_EQ(run(260, "200 tap BackButton\n", "--show debug-console"), 0) << output();
    lines = trace();
    EXPECT_EQ(lines[198]["menu"]["activeSubMenuIndex"], 9);
    EXPECT_EQ(lines.back()["menu"]["activeSubMenuIndex"], -1);
    EXPECT_EQ(lines.back()["menu"]["pCurrentState"], "OFFLINE");
}

} // namespace
