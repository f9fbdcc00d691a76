/*
 * Drives the menu manager's state machine one frame at a time and checks which sub-menu is active,
 * which came before it and how many were created. Requests only record what is wanted; the frames
 * that follow take the old menu out, create the new one and bring it in, so each test issues
 * requests first and then steps. The fixture starts every test with menu 0 shown and idle. The
 * last test stands apart, building its own world for each screen size to check the menu camera.
 */
#include "tests/game/ui/ui_test_world.h"

#include <functional>

#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/framework/clSubMenu.h"

namespace {

// A plain sub-menu that counts the manager's calls.
struct CountingMenu : clSubMenu {
    // Static because the manager creates the menus itself and the tests hold no pointer to them.
    // It has to be reset for each test, or counts would carry over.
    static inline int created = 0;
    void awake() override { ++created; }
};
void buildCountingMenu(eng::GameObject& root) {
    root.addComponent<CountingMenu>();
}

class MenuManagerTest : public UiWorld {
protected:
    // The templates are registered before the first frames run, since the third of them already
    // creates TestA. Every test therefore starts in IDLE with index 0 active, no previous menu and
    // a created count of 1.
    void SetUp() override {
        CountingMenu::created = 0;
        eng::Resources::registerTemplate("Menus/SubMenus/TestA", &buildCountingMenu);
        eng::Resources::registerTemplate("Menus/SubMenus/TestB", &buildCountingMenu);
        // A menu's index is its place in this list: 0 is TestA, 1 is TestB, and 2 has no template
        // registered, which gives the failure tests their missing menu.
        menus().pSubMenus = {"TestA", "TestB", "Missing"};
        menus().Initialize();
        frame(); // INITIALIZE
        frame(); // IDLE: creates TestA
        frame(); // TRANSITION_IN
    }
    void expectState(clMenuManager::STATE state, int active, int previous) {
        EXPECT_EQ(menus().pCurrentState, state);
        EXPECT_EQ(menus().activeSubMenuIndex, active);
        EXPECT_EQ(menus().previousSubMenuIndex, previous);
    }
};

TEST_F(MenuManagerTest, FirstMenuAppearsAfterInitialize) {
    expectState(clMenuManager::IDLE, 0, -1);
    EXPECT_EQ(CountingMenu::created, 1);
}

// One row of the table: the requests to make, all within a single frame, and what must hold three
// frames later. The created count includes the menu that SetUp already brought up, so 1 means
// nothing new was made.
struct TransitionCase {
    const char* name;
    std::function<void(clMenuManager&)> request;
    clMenuManager::STATE state;
    int active, previous, created;
};

class MenuTransitionTest : public MenuManagerTest, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(MenuTransitionTest, EndsWhereExpected) {
    const TransitionCase& c = GetParam();
    c.request(menus());
    // Three frames cover a whole change: leaving the old menu, creating the new one and bringing
    // it in.
    frames(3);
    expectState(c.state, c.active, c.previous);
    EXPECT_EQ(CountingMenu::created, c.created);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, MenuTransitionTest,
    ::testing::Values(TransitionCase{"SameIndexDropped", [](clMenuManager& m) { m.RequestMenuIndex(0); },
                                     clMenuManager::IDLE, 0, -1, 1},
                      TransitionCase{"SecondRequestWins",
                                     [](clMenuManager& m) {
                                         // Index 2 is overwritten before a frame runs, so it is
                                         // never tried; created ends at 2, for TestA and TestB.
                                         m.RequestMenuIndex(2);
                                         m.RequestMenuIndex(1);
                                     },
                                     clMenuManager::IDLE, 1, 0, 2},
                      TransitionCase{"RequestCancelsPendingClear",
                                     [](clMenuManager& m) {
                                         m.RequestClearMenu();
                                         m.RequestMenuIndex(1);
                                     },
                                     clMenuManager::IDLE, 1, 0, 2},
                      TransitionCase{"ClearWinsOverSameFrameRequest",
                                     [](clMenuManager& m) {
                                         // In the opposite order the clear wins: no menu is
                                         // created, active becomes -1 and the menu left behind is
                                         // remembered as previous 0.
                                         m.RequestMenuIndex(1);
                                         m.RequestClearMenu();
                                     },
                                     clMenuManager::OFFLINE, -1, 0, 1},
                      TransitionCase{"PreviousWithNoneBeforeShowsNothingNew",
                                     [](clMenuManager& m) {
                                         // The previous index is still -1 here, so going back asks
                                         // for no menu, but it does cancel the clear and menu 0
                                         // stays.
                                         m.RequestClearMenu();
                                         m.NTF_GO_PREVIOUS();
                                     },
                                     clMenuManager::IDLE, 0, -1, 1}),
    [](const ::testing::TestParamInfo<TransitionCase>& i) { return std::string(i.param.name); });

TEST_F(MenuManagerTest, ClearWithNothingShownStaysIdle) {
    menus().RequestClearMenu();
    frames(3);
    expectState(clMenuManager::OFFLINE, -1, 0);
    menus().RequestClearMenu();
    frame();
    EXPECT_EQ(menus().pCurrentState, clMenuManager::OFFLINE);
    menus().RequestMenuIndex(-1); // leaves OFFLINE without asking for anything
    menus().RequestClearMenu();
    frame();
    // The clear is consumed in IDLE because there is no menu to take out; the state does not fall
    // back to OFFLINE and the flag does not linger.
    expectState(clMenuManager::IDLE, -1, 0);
    EXPECT_FALSE(menus().requestedClearMenus);
}

TEST_F(MenuManagerTest, PreviousAfterAClearBringsTheMenuBack) {
    menus().RequestClearMenu();
    frames(2);
    expectState(clMenuManager::OFFLINE, -1, 0);
    // Goes through the notification center rather than a direct call, so this also checks that the
    // manager observes the name.
    clNotificationCenter::PostNotification(nullptr, cNTF_GO_PREVIOUS);
    frames(2);
    // Active and previous are both 0: the menu returned to is the one that was cleared. It is a
    // new instance, hence the created count of 2.
    expectState(clMenuManager::IDLE, 0, 0);
    EXPECT_EQ(CountingMenu::created, 2);
}

TEST_F(MenuManagerTest, ClearWithNoMenuShownDropsTheClearAndTheRequestAppearsNextFrame) {
    menus().RequestClearMenu();
    frames(2); // now OFFLINE with nothing shown
    menus().RequestMenuIndex(1);
    menus().RequestClearMenu();
    frame(); // IDLE with nothing shown: the clear is dropped
    expectState(clMenuManager::IDLE, -1, 0);
    frames(2);
    expectState(clMenuManager::IDLE, 1, 0);
}

TEST_F(MenuManagerTest, OldMenuLivesHalfASecondAfterTheChange) {
    menus().RequestMenuIndex(1);
    frame(); // TRANSITION_OUT begins
    frame(); // old one scheduled for destruction, new one created
    EXPECT_EQ(ctx.scene().findComponents<CountingMenu>().size(), 2u);
    // 29 frames are about 0.483 s, still inside the half second; the two after them make 31, about
    // 0.517 s, and the old menu is gone.
    frames(29);
    EXPECT_EQ(ctx.scene().findComponents<CountingMenu>().size(), 2u);
    frames(2);
    EXPECT_EQ(ctx.scene().findComponents<CountingMenu>().size(), 1u);
}

TEST_F(MenuManagerTest, MissingTemplateIsRetriedFromIdleAndRestoresTheMenuAfterATransition) {
    menus().RequestMenuIndex(2);
    frames(2);
    // A failure during a transition logs a different message from a failure in IDLE, which is what
    // tells the two paths apart below.
    EXPECT_TRUE(log->contains("Unable to transition in requested sub menu with index: 2"));
    frames(3);
    expectState(clMenuManager::IDLE, 0, 0); // the menu that was left comes back
    // Clearing first means there is no menu to fall back to, so the next request for index 2 fails
    // from IDLE instead of from a transition.
    menus().RequestClearMenu();
    frames(2);
    menus().RequestMenuIndex(2);
    frames(3);
    // The request is kept after a failure, so each of the three frames tries again and logs once.
    EXPECT_EQ(log->count("Unable to instantiate requested sub menu with index: 2"), 3u);
}

TEST(MenuCameraTest, TallScreensWidenTheMenuCamera) {
    struct Case {
        int w, h;
        bool tall;
    };
    // Width over height is about 0.462, 0.46 and 0.5 for the tall screens, 0.5625 and 0.75 for the
    // others, so the limit lies somewhere from 0.5 up to 0.5625.
    for (const Case c : {Case{1125, 2436, true}, Case{460, 1000, true}, Case{500, 1000, true},
                         Case{9, 16, false}, Case{768, 1024, false}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        eng::Context world(3);
        clGameRefs::mClear();
        // The flag is static and outlives each world, so it is cleared to keep one case from
        // deciding the next.
        clMenuCamera::isIphoneX = false;
        world.screen().width = c.w;
        world.screen().height = c.h;
        eng::ScopedLogCapture lines;
        eng::GameObject* m = eng::instantiate(clMenuManager::cPREFAB_MENU_MANAGER);
        eng::runFrame(world, 1.0f / 60.0f);
        auto* cam = m->transform().find("MenuCamera")->gameObject().getComponent<clMenuCamera>();
        EXPECT_EQ(clMenuCamera::isIphoneX, c.tall);
        EXPECT_FLOAT_EQ(cam->pCamera->orthographicSize, c.tall ? 5.6f : 5.0f);
        // The reported view height stays at 10 even when the camera's half-height grows from 5.0
        // to 5.6.
        EXPECT_FLOAT_EQ(cam->pViewSize.pHeight, 10.0f);
        EXPECT_EQ(lines->contains("iPhone X detected"), c.tall);
    }
}

} // namespace
