// The options screen, played through input scripts on the real game.
#include "tests/e2e/game_run.h"

namespace {

// A profile that has seen the tutorial: the fresh install's bytes with the tutorial flag off.
std::string profileWithoutTutorial() {
    // Byte 4 is the tutorial flag and keeps its 0; the bytes set below are the other ones a fresh
    // install sets to 1.
    std::string bytes(101, '\0');
    bytes[0] = 1;
    bytes[9] = 1;
    bytes[14] = 1;
    bytes[38] = 1;
    bytes[95] = 1;
    return bytes;
}

class OptionsScreen : public GameRun {};

TEST_F(OptionsScreen, SettingsSoundTutorialPrivacyAndBack) {
    // Has to be written before run() starts the game, or the game would begin with a fresh
    // install's profile and its tutorial flag on.
    std::ofstream(save() / "profiles.dat", std::ios::binary) << profileWithoutTutorial();
    const path settings = dir / "settings.toml";
    std::ofstream(settings) << "[ads]\nprivacy_policy_url = \"http://127.0.0.1:9/policy\"\n";
    // The tap at 420 falls between the popup opened at 380 and its OK at 460, so it tests a press
    // behind a standing popup.
    const std::string script = "150 tap SettingsButton\n"
                               "230 tap SoundButton\n"
                               "260 tap TutorialButton\n"
                               "320 tap ButtonA\n"
                               "380 tap TutorialButton\n"
                               "420 tap TutorialButton\n" // the popup's shadow takes this one
                               "460 tap ButtonA\n"
                               "500 tap PrivacyButton\n"
                               "540 tap BackButton\n";
    ASSERT_EQ(run(620, script, "--settings '" + settings.string() + "'"), 0) << output();
    const auto lines = trace();
    ASSERT_EQ(lines.size(), 620u);
    // Takes frame numbers as the script counts them, from 1: at(150) is lines[149]. The reference
    // points into lines.
    auto at = [&](int frame) -> const nlohmann::json& { return lines[static_cast<std::size_t>(frame - 1)]; };

    // On the frame of the tap itself the main menu is still the active one.
    EXPECT_EQ(at(150)["menu"]["activeSubMenuIndex"], 0);
    EXPECT_EQ(at(229)["menu"]["activeSubMenuIndex"], 1) << "Settings opens the options screen";
    EXPECT_EQ(at(229)["options"]["soundIcon"], "off");
    EXPECT_EQ(at(232)["options"]["soundIcon"], "on");
    EXPECT_EQ(readText(save() / "sound.dat"), std::string("\x01\x01", 2))
        << "music and sound switched on, saved";

    // One popup per press on the tutorial button, closed by its OK; the profile saved each time.
    EXPECT_EQ(static_cast<unsigned char>(readText(save() / "profiles.dat").at(4)), 1u);
    EXPECT_EQ(at(300)["popups"].size(), 1u);
    EXPECT_EQ(at(300)["popups"][0]["popupID"], 1);
    EXPECT_EQ(at(340)["popups"].size(), 0u);
    EXPECT_EQ(at(440)["popups"].size(), 1u) << "a press behind a standing popup does nothing";
    // The first popup had id 1 and this one has 2, so it is the one opened at 380; the blocked
    // press at 420 has not put another in its place.
    EXPECT_EQ(at(440)["popups"][0]["popupID"], 2);
    EXPECT_EQ(at(480)["popups"].size(), 0u);

    const std::string log = this->log();
    EXPECT_EQ(count(log, "Open URL: http://127.0.0.1:9/policy"), 1u) << log;

    // Back returns to the main menu, once.
    EXPECT_EQ(at(542)["options"]["willExit"], true);
    EXPECT_EQ(at(620)["menu"]["activeSubMenuIndex"], 0);
    // With the previous index at 1, the main menu was reached from the options screen.
    EXPECT_EQ(at(620)["menu"]["previousSubMenuIndex"], 1);
    EXPECT_EQ(at(620)["gm"]["pPrgCtrl"], "MainMenu");
}

TEST_F(OptionsScreen, ShowOpensItOverTheMainMenuAndUnknownNamesAreListed) {
    ASSERT_EQ(run(200, "", "--show options"), 0) << output();
    const auto lines = trace();
    EXPECT_EQ(lines.back()["menu"]["activeSubMenuIndex"], 1);

    // An unknown name must end the game with a nonzero status; the message is read from this
    // second run, not the first.
    EXPECT_NE(run(5, "", "--show nowhere"), 0);
    const std::string out = output();
    EXPECT_NE(out.find("nowhere"), std::string::npos) << out;
    // A sample of the list: two screens and a popup, whose name has a prefix.
    for (const char* name : {"options", "popup:ok", "tutorial"})
        EXPECT_NE(out.find(name), std::string::npos) << out;
}

} // namespace
