// Escape, a phone's back gesture and a gamepad's B on every screen and popup: a popup closes, a
// screen goes back, the main menu stays, and only a run pauses. One box stands at a time.
#include "tests/e2e/game_run.h"

#include "ui/screens/clShowTable.h"

namespace {

// The three ways back, pressed on frame `f`.
struct stBack {
    const char* name;
    std::string (*script)(int f);
};
const stBack kBacks[] = {
    {"escape",
     [](int f) {
         return std::to_string(f) + " key down escape\n" + std::to_string(f + 1) + " key up escape\n";
     }},
    {"back gesture",
     [](int f) { return std::to_string(f) + " key down back\n" + std::to_string(f + 1) + " key up back\n"; }},
    {"pad B",
     [](int f) { return std::to_string(f) + " pad down b\n" + std::to_string(f + 1) + " pad up b\n"; }},
};

class BackKey : public GameRun {
protected:
    using json = nlohmann::json;
    const json& at(const std::vector<json>& lines, int frame) {
        return lines.at(static_cast<std::size_t>(frame - 1));
    }
    static int screen(const json& l) { return l["menu"]["activeSubMenuIndex"]; }
    static std::size_t popups(const json& l) { return l["popups"].size(); }
    static bool paused(const json& l) { return l["pause"]["paused"]; }

    // Never two boxes: no pause box over a screen, never a second popup, in any frame.
    void expectOneBoxAtATime(const std::vector<json>& lines, const std::string& what) {
        for (const json& l : lines) {
            EXPECT_FALSE(paused(l) && screen(l) != -1)
                << what << ": the pause box over a screen, frame " << l["frame"];
            EXPECT_LE(popups(l), 1u) << what << ": two boxes, frame " << l["frame"];
        }
        EXPECT_EQ(count(log(), "popup was not found in popup list"), 0u) << what;
    }
};

class BackKeyOnShown : public BackKey, public ::testing::WithParamInterface<std::string> {};

// --show opens its screen or popup over the resting main menu from about frame 105.
TEST_P(BackKeyOnShown, LeavesItForTheMainMenu) {
    const std::string& name = GetParam();
    const bool popup = name.rfind("popup:", 0) == 0, services = name.rfind("services:", 0) == 0;
    for (const stBack& b : kBacks) {
        const std::string what = name + " / " + b.name;
        ASSERT_EQ(run(560, b.script(400), "--show " + name), 0) << what << "\n" << output();
        const auto lines = trace();
        ASSERT_EQ(lines.size(), 560u) << what;
        const json& before = at(lines, 400);
        if (popup)
            EXPECT_EQ(popups(before), 1u) << what;
        else if (services)
            EXPECT_TRUE(before.contains("services")) << what << ": the services' screen is not shown";
        else
            EXPECT_NE(screen(before), 0) << what << ": the screen is not shown";
        const json& after = lines.back();
        EXPECT_EQ(screen(after), 0) << what << ": not back on the main menu";
        EXPECT_EQ(after["menu"]["pCurrentState"], "IDLE") << what;
        EXPECT_EQ(popups(after), 0u) << what;
        EXPECT_FALSE(after.contains("services")) << what;
        EXPECT_FALSE(paused(after)) << what;
        EXPECT_EQ(after["gm"]["pPrgCtrl"], "MainMenu") << what;
        expectOneBoxAtATime(lines, what);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreenAndPopup, BackKeyOnShown, ::testing::ValuesIn(clShowTable::mNames()),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                             std::string n;
                             for (char c : i.param)
                                 n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return n;
                         });

TEST_F(BackKey, DoesNothingOnTheMainMenu) {
    for (const stBack& b : kBacks) {
        ASSERT_EQ(run(330, b.script(200)), 0) << b.name << "\n" << output();
        const auto lines = trace();
        for (int f = 200; f <= 330; ++f) {
            EXPECT_EQ(screen(at(lines, f)), 0) << b.name << " frame " << f;
            EXPECT_EQ(popups(at(lines, f)), 0u) << b.name << " frame " << f;
            EXPECT_FALSE(paused(at(lines, f))) << b.name << " frame " << f;
        }
    }
}

TEST_F(BackKey, ClosesTheTopPopupBeforeItsScreen) {
    // Options, its tutorial notice over it, then back twice: first the notice goes, then the screen.
    for (const stBack& b : kBacks) {
        const std::string script =
            "150 tap SettingsButton\n260 tap TutorialButton\n" + b.script(360) + b.script(460);
        ASSERT_EQ(run(600, script), 0) << b.name << "\n" << output();
        const auto lines = trace();
        EXPECT_EQ(screen(at(lines, 359)), 1) << b.name;
        EXPECT_EQ(popups(at(lines, 359)), 1u) << b.name << ": the notice stands over the options";
        EXPECT_EQ(screen(at(lines, 459)), 1) << b.name << ": the options stay";
        EXPECT_EQ(popups(at(lines, 459)), 0u) << b.name;
        EXPECT_EQ(screen(lines.back()), 0) << b.name;
        expectOneBoxAtATime(lines, b.name);
    }
}

TEST_F(BackKey, PausesARunAndResumesIt) {
    // Escape and the back gesture pause a run and resume it; B only resumes.
    for (const stBack& b : kBacks) {
        const bool pauses = std::string(b.name) != "pad B";
        const std::string script = "150 key down return\n151 key up return\n" + b.script(300) + b.script(360);
        ASSERT_EQ(run(420, script), 0) << b.name << "\n" << output();
        const auto lines = trace();
        EXPECT_EQ(at(lines, 299)["gm"]["pPrgCtrl"], "Play") << b.name;
        EXPECT_EQ(paused(at(lines, 330)), pauses) << b.name;
        EXPECT_EQ(popups(at(lines, 330)), pauses ? 1u : 0u) << b.name;
        EXPECT_FALSE(paused(at(lines, 400))) << b.name;
        EXPECT_EQ(popups(at(lines, 400)), 0u) << b.name;
        expectOneBoxAtATime(lines, b.name);
    }
}

} // namespace
