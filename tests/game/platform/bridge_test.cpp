// The native bridge: its answers off and on the emulated phones, the start-up locale, the Like
// button with and without a network, the main screen's haptic impact and sharing a screenshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <png.h>
#include <unistd.h>

#include "engine/app/platform.h"
#include "engine/device/haptics.h"
#include "engine/device/links.h"
#include "engine/render/text_mesh.h"
#include "platform/clAndroidTools.h"
#include "platform/clIOSTools.h"
#include "profile/clProfileManager.h"
#include "shared/clGameData.h"
#include "tests/game/ui/ui_test_world.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/framework/clPopup.h"
#include "ui/framework/clPopupManager.h"

namespace {

namespace fs = std::filesystem;

class Bridge : public UiWorld {
protected:
    Bridge() {
        // The folder is emptied and set before the profile manager is created, so no earlier
        // test's save is there for it to find.
        fs::remove_all(save);
        eng::Platform::setSaveFolder(save.string());
        profile = eng::scene().createObject("ProfileManager")->addComponent<clProfileManager>();
        clGameRefs::pProfileManager = eng::Ref<clProfileManager>(profile);
        // The record of opened links outlives a test, so it is cleared for the checks on opened().
        eng::Links::forget();
    }
    ~Bridge() override { fs::remove_all(save); }

    void mainMenu() {
        menus().Initialize();
        frames(10);
    }
    // The texts of every open popup, in tree order.
    std::vector<std::string> popupTexts() {
        std::vector<std::string> out;
        for (const auto& ref : menus().pPopupManager->popupList)
            if (clPopup* p = ref.get())
                for (auto* t : p->gameObject().getComponentsInChildren<eng::TextMesh>(true))
                    if (!t->text.empty()) out.push_back(t->text);
        return out;
    }

    // One path for the whole process, so the tests take turns with it and wipe it at both ends.
    fs::path save = fs::temp_directory_path() / ("tollimere-bridge-" + std::to_string(::getpid()));
    clProfileManager* profile = nullptr;
};

TEST_F(Bridge, FixedAnswersOffAndroid) {
    for (const char* device : {"desktop", "ios"}) {
        ctx.settings().set("platform.device", device);
        // Set to true so that the false answer below proves the setting is not consulted off
        // Android.
        ctx.settings().set("platform.connected", "true");
        EXPECT_FALSE(clAndroidTools::mIsConnected()) << device;
        EXPECT_EQ(clAndroidTools::mGetAndroidLocaleLanguageCode(),
                  "Not on Android Platform when requesting locale");
        EXPECT_EQ(clAndroidTools::mGetAndroidLocaleCountryCode(),
                  "Not on Android Platform when requesting locale");
        EXPECT_EQ(clAndroidTools::mGetProductSKU("noads"), "");
        EXPECT_EQ(clAndroidTools::mGetGoogleLeaderboardID(), "");
    }
    // The Android game's iPhone side answers as fixed; an emulated iPhone asks the device.
    ctx.settings().set("platform.locale", "ja_JP.UTF-8");
    // The loop above leaves the device at "ios", which the next two checks rely on.
    ctx.settings().set("platform.connected", "false");
    EXPECT_EQ(clIOSTools::mGetCountryCode(), "JP");
    EXPECT_FALSE(clIOSTools::mGetNetworkAvailability());
    // The same locale and connection settings stay in place, so the changed answers come from the
    // device alone.
    ctx.settings().set("platform.device", "android");
    EXPECT_EQ(clIOSTools::mGetCountryCode(), "");
    EXPECT_EQ(clIOSTools::mGetLanguageCode(), "");
    EXPECT_TRUE(clIOSTools::mGetNetworkAvailability());
}

TEST_F(Bridge, StartUpLocaleFromTheEnvironmentOfTheEmulatedAndroid) {
    struct Case {
        const char* device;
        const char* lang;
        const char* line;
    };
    // The part before the underscore gives the language and the part after it the country: de_DE
    // gives de and DE. "C" has neither, and on the desktop a full locale still gives nothing.
    const Case cases[] = {
        {"android", "de_DE.UTF-8", "Country: DE Europe: True Language: de"},
        {"android", "pt_BR.UTF-8", "Country: BR Europe: False Language: pt"},
        {"android", "C", "Country:  Europe: False Language: "},
        {"desktop", "de_DE.UTF-8", "Country:  Europe: False Language: "},
    };
    // LC_ALL and LC_MESSAGES take precedence over LANG, so they are cleared to let LANG decide.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    for (const Case& c : cases) {
        setenv("LANG", c.lang, 1);
        // The localization is static and would carry one case's answer into the next.
        clGameData::pLocalization = {};
        ctx.settings().set("platform.device", c.device);
        // The whole log is compared with a single line, so earlier lines have to go.
        log->clear();
        clGameData::mInitiate();
        EXPECT_EQ(log->lines(), std::vector<std::string>{c.line}) << c.device << " " << c.lang;
    }
    unsetenv("LANG");
}

TEST_F(Bridge, LikeWithoutANetworkShowsTheStringTablesPopupAndWithOneOpensTheSocialPage) {
    ctx.settings().set("platform.device", "android");
    ctx.settings().set("social.url", "https://social.test/tollimere");
    mainMenu();
    // The network goes away only after the menu is up, so the button press alone meets it.
    ctx.settings().set("platform.connected", "false");
    clNotificationCenter::PostNotification(nullptr, cNTF_BTN_LIKE);
    frames(5);
    EXPECT_EQ(popupTexts(), (std::vector<std::string>{"error", "no internet?", "OK"}));
    EXPECT_TRUE(eng::Links::opened().empty());

    // Checked before the list is indexed, and fatal, since an empty list has no first popup.
    ASSERT_EQ(menus().pPopupManager->popupList.size(), 1u);
    menus().pPopupManager->RequestDismissPopUp(menus().pPopupManager->popupList[0]->popupID);
    // Time for the dismissed popup to leave, or its texts would still be found after the second
    // press.
    frames(60);
    frames(5);
    ctx.settings().set("platform.connected", "true");
    clNotificationCenter::PostNotification(nullptr, cNTF_BTN_LIKE);
    frames(5);
    EXPECT_TRUE(popupTexts().empty());
    // One link after two presses: the press without a network opened nothing, then or later.
    EXPECT_EQ(eng::Links::opened(), std::vector<std::string>{"https://social.test/tollimere"});
}

TEST_F(Bridge, MainScreenStartGivesOneMediumImpactWithVibrationOn) {
    menus().Initialize();
    frames(10);
    for (bool vibration : {true, false}) {
        // Each pass leaves for the tutorial first, so that the main screen is entered anew with
        // the setting under test.
        menus().RequestMenuIndex(clMenuManager::SUB_IDX_TUTORIAL);
        frames(30);
        profile->mSetVibration(vibration);
        // Starts empty after the tutorial has settled, so impacts from before the request are not
        // counted.
        std::vector<eng::ImpactStrength> felt;
        menus().RequestMenuIndex(clMenuManager::SUB_IDX_MAIN_MENU);
        for (int f = 0; f < 30; ++f) {
            frame();
            // Impacts are looked up by frame number, so they are gathered after every frame; a
            // second one anywhere in the 30 would fail the comparison.
            for (auto s : eng::haptics().impactsOf(static_cast<long>(eng::time().frameCount)))
                felt.push_back(s);
        }
        if (vibration)
            EXPECT_EQ(felt, std::vector<eng::ImpactStrength>{eng::ImpactStrength::Medium});
        else
            EXPECT_TRUE(felt.empty());
    }
}

// Gives four bytes per pixel, or an empty vector when the file cannot be read; w and h stay
// untouched if even its header fails.
std::vector<std::uint8_t> readPng(const std::string& path, int& w, int& h) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<std::uint8_t> px;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return px;
    // Set before the size is taken, since PNG_IMAGE_SIZE depends on it; libpng converts to this
    // layout whatever the file holds.
    image.format = PNG_FORMAT_RGBA;
    px.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, px.data(), 0, nullptr)) px.clear();
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    return px;
}

TEST_F(Bridge, ShareWritesTheFrameUnderItsLocalDateAndTime) {
    // File names use local time, so the zone is fixed, and tzset makes the C library take it up.
    setenv("TZ", "UTC", 1);
    tzset();
    // The time is 51302 seconds into its day, which is 14:15:02 in UTC.
    EXPECT_EQ(clAndroidTools::mShareFileName(1772720102), "2026-03-05-141502.png");
    EXPECT_EQ(clAndroidTools::mShareFileName(0), "1970-01-01-000000.png");

    // The red values run 0, 40, 80 up to 200, so no two pixels are alike and a swapped row or
    // column shows.
    clAndroidTools::stScreenTexture frame{3, 2, {}};
    for (int i = 0; i < 6; ++i)
        frame.pPixels.insert(frame.pPixels.end(), {std::uint8_t(40 * i), 200, 10, 255});
    std::string first, second;
    // Two shares in one second leave one file; retried across a second boundary if need be.
    for (int tries = 0; tries < 3 && (first.empty() || first != second); ++tries) {
        first = clAndroidTools::ShareScreenshot(frame, "I scored 12", "Tollimere");
        second = clAndroidTools::ShareScreenshot(frame, "I scored 12", "Tollimere");
    }
    ASSERT_EQ(first, second);
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(save))
        if (e.path().extension() == ".png") files.push_back(e.path());
    // A retry leaves another picture under the earlier second's name, so no exact number is asked
    // for.
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(fs::path(first).parent_path(), save);
    int w = 0, h = 0;
    // PNG loses nothing, so the pixels must match byte for byte and in the same row order.
    EXPECT_EQ(readPng(first, w, h), frame.pPixels);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    // No temporary file may stay behind beside the finished picture.
    EXPECT_FALSE(fs::exists(first + ".tmp"));
    EXPECT_NE(std::find(log->lines().begin(), log->lines().end(), "Screenshot written for sharing: " + first),
              log->lines().end());

    // A frame without pixels gives an empty path.
    EXPECT_EQ(clAndroidTools::ShareScreenshot({}, "", ""), "");
    unsetenv("TZ");
}

} // namespace
