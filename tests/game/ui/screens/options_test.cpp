/*
 * Opens the options screen through the menu manager and then drives it only by posting the
 * notifications its buttons would send. What a press did is read from the popup list, the
 * requested menu index, the cheat counter and the log. The fixture must first let the menus start
 * up and then let the requested screen open, which is why it runs frames after both steps.
 */
#include "tests/game/ui/ui_test_world.h"

#include "engine/app/platform.h"
#include "engine/render/text_mesh.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/framework/clPopupManager.h"
#include "ui/screens/clSubOptions.h"

namespace {

class OptionsTest : public UiWorld {
protected:
    void SetUp() override {
        eng::Platform::setHeadless(true); // links are logged, not opened
        menus().Initialize();
        frames(3);
        menus().RequestMenuIndex(clMenuManager::SUB_IDX_OPTIONS);
        frames(4);
        // The cast gives null if another screen is standing, and the assertion then ends the
        // set-up before a test can use the pointer.
        options = dynamic_cast<clSubOptions*>(menus().pSubMenu.get());
        ASSERT_NE(options, nullptr);
    }
    void post(const char* name) { clNotificationCenter::PostNotification(nullptr, name); }
    std::size_t popupCount() const { return menus_().pPopupManager->popupList.size(); }
    clMenuManager& menus_() const { return *clMenuManager::GetInstance(); }
    clSubOptions* options = nullptr;
};

TEST_F(OptionsTest, NoticeLineAndOnePopupPerTutorialPress) {
    frame();
    ASSERT_TRUE(options->txtCopyright);
    EXPECT_EQ(options->txtCopyright->text, clSubOptions::cNOTICE);
    EXPECT_NE(std::string(clSubOptions::cNOTICE).find("(1.0.0)"), std::string::npos);
    post(cNTF_RESET_TUTORIAL_BTN);
    post(cNTF_RESET_TUTORIAL_BTN);
    EXPECT_EQ(popupCount(), 2u) << "several can stand stacked";
}

TEST_F(OptionsTest, AfterBackOnlyThePrivacyLinkStillWorks) {
    post(cNTF_BACK_BTN_PRESSED);
    EXPECT_TRUE(options->willExit);
    EXPECT_EQ(menus().requestedMenuIndexBuffer, clMenuManager::SUB_IDX_MAIN_MENU);
    // The buffer is emptied by hand so that a second request would show; otherwise the index left
    // by the first press would hide it.
    menus().requestedMenuIndexBuffer = clMenuManager::SUB_IDX_NONE;
    post(cNTF_BACK_BTN_PRESSED);
    EXPECT_EQ(menus().requestedMenuIndexBuffer, clMenuManager::SUB_IDX_NONE) << "a second back does nothing";
    const int presses = options->pCheatCount;
    post(cNTF_BTN_SOUND);
    EXPECT_EQ(options->pCheatCount, presses);
    post(cNTF_RESET_TUTORIAL_BTN);
    EXPECT_EQ(popupCount(), 0u);
    post(cNTF_BTN_PRIVACY);
    EXPECT_TRUE(log->contains(std::string("Open URL: ") + clSubOptions::cPRIVACY_URL_DEFAULT));
}

} // namespace
