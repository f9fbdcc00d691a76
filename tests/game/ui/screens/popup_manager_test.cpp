/*
 * Tests the popup manager's bookkeeping and the look of its popups: ids, depths, results, timed
 * closing, shadows and drawing order. A test requests a popup, posts a button notification that
 * carries the popup's id, and a listener component records the result that comes back. Closing has
 * two stages that the tests keep apart: the manager forgets the id at once, while the object and
 * its shadow live on for their closing animations. References to those objects are therefore taken
 * before the press.
 */
#include "tests/game/ui/ui_test_world.h"

#include <algorithm>
#include <utility>

#include "engine/physics/collider_2d.h"
#include "engine/render/render_component.h"
#include "ui/framework/clFadeShadow.h"
#include "ui/framework/clMenuPositionComponent.h"
#include "ui/framework/clMenuTouchComponent.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/framework/clPopup.h"
#include "ui/framework/clPopupManager.h"
#include "ui/framework/clSubMenu.h"
#include "ui/framework/clUiPointQuery.h"
#include "ui/screens/clStandardPopups.h"

namespace {

// Receives the result notification and, while still inside that call, looks up the watched popup,
// which is how the order of posting and closing becomes visible. A notification without a "result"
// entry is recorded as -1.
struct ResultListener : eng::Component {
    std::vector<int> results;
    bool popupAliveAtResult = false;
    int watchedId = 0;
    void RESULT(const clNotification& n) {
        results.push_back(n.mGetInt("result", -1));
        clPopupManager* p = clMenuManager::GetInstance()->pPopupManager.get();
        popupAliveAtResult = p->GetPopupInstanceByID(watchedId) != nullptr;
    }
    ENG_MESSAGE_TABLE(ResultListener)
};
// The handler is entered in the message table during static initialisation, before a test runs;
// the constant exists only to make the lambda run once.
const bool kTable = [] {
    eng::MessageTable::of<ResultListener>().add("RESULT", &ResultListener::RESULT);
    return true;
}();

class PopupManagerTest : public UiWorld {
protected:
    void SetUp() override {
        menus().Initialize();
        frame();
        popups = menus().pPopupManager.get();
        listener = ctx.scene().createObject("Listener")->addComponent<ResultListener>();
        clNotificationCenter::AddObserver(listener, "RESULT");
    }
    // Requests a popup of type 0 and returns its id. An empty result name asks for no notification
    // on closing.
    int ok(const std::string& result = "RESULT") {
        return popups->RequestPopupOK(0, "caption", "message", "OK", result, true);
    }
    // Stands in for a touch on a button: the popup's id travels as text under "dataStr", so a
    // press can also be aimed at a popup that is already closed.
    void press(const char* name, int id) {
        clNotificationCenter::PostNotification(nullptr, name, {{"dataStr", std::to_string(id)}});
    }
    clPopupManager* popups = nullptr;
    ResultListener* listener = nullptr;
};

TEST_F(PopupManagerTest, IdsAndDepthsStackTheNewestInFront) {
    const int a = ok(), b = ok(), c = ok();
    EXPECT_EQ((std::vector<int>{a, b, c}), (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(popups->GetPopupInstanceByID(a)->zOrder, -6.0f);
    EXPECT_FLOAT_EQ(popups->GetPopupInstanceByID(b)->zOrder, -7.0f);
    EXPECT_FLOAT_EQ(popups->GetPopupInstanceByID(c)->zOrder, -8.0f);
    EXPECT_TRUE(popups->RequestDismissPopUp(b));
    // With b gone two popups remain, at -6 and -8. The new one must go to -9; a depth worked out
    // from the number of open popups would be -8 and tie with c.
    const int d = ok();
    EXPECT_EQ(d, 4);
    EXPECT_FLOAT_EQ(popups->GetPopupInstanceByID(d)->zOrder, -9.0f);
}

TEST_F(PopupManagerTest, FailedRequestUsesUpAnId) {
    EXPECT_EQ(ok(), 1);
    // No popup can be made for type 9, so the request returns -1. It still spends id 2, which is
    // why the next success gets 3.
    EXPECT_EQ(popups->RequestPopupOK(9, "", "", "", "", false), -1);
    EXPECT_TRUE(log->contains("ERROR: Unable to instantiate requested popup of type index: 9"));
    EXPECT_EQ(ok(), 3);
}

TEST_F(PopupManagerTest, ButtonsPostTheirResultBeforeThePopupCloses) {
    struct Case {
        const char* name;
        int result;
    };
    for (const Case c : {Case{cNTF_POPUP_BTN_PRESSED_A, 0}, Case{cNTF_POPUP_BTN_PRESSED_B, 1},
                         Case{cNTF_POPUP_BTN_PRESSED_C, 2}, Case{cNTF_POPUP_BTN_PRESSED_D, 3},
                         Case{cNTF_POPUP_BTN_PRESSED_SELF_CANCEL, 333}}) {
        SCOPED_TRACE(c.name);
        listener->results.clear();
        const int id = ok();
        // The id must be set before the press, because the listener looks the popup up during the
        // notification and not afterwards.
        listener->watchedId = id;
        press(c.name, id);
        EXPECT_EQ(listener->results, std::vector<int>{c.result});
        EXPECT_TRUE(listener->popupAliveAtResult);
        EXPECT_EQ(popups->GetPopupInstanceByID(id), nullptr);
    }
}

TEST_F(PopupManagerTest, PressesOnClosedPopupsWarnAndPostNothing) {
    const int id = ok();
    press(cNTF_POPUP_BTN_PRESSED_A, id);
    // The first press closed the popup properly and left a result of 0; it is cleared so that the
    // list shows only what the late presses post.
    listener->results.clear();
    const std::pair<const char*, const char*> cases[] = {
        {cNTF_POPUP_BTN_PRESSED_A,
         "WARNING: Notification for btn A press on popup that was not found. id = "},
        {cNTF_POPUP_BTN_PRESSED_B,
         "WARNING: Notification for btn B press on popup that was not found. id = "},
        {cNTF_POPUP_BTN_PRESSED_C,
         "WARNING: Notification for btn C press on popup that was not found. id = "},
        {cNTF_POPUP_BTN_PRESSED_D,
         "WARNING: Notification for btn D press on popup that was not found. id = "},
        {cNTF_POPUP_BTN_PRESSED_SELF_CANCEL,
         "WARNING: Notification for btn SELF CANCEL press on popup that was not found. id = "},
    };
    for (const auto& [name, warning] : cases) {
        press(name, id);
        EXPECT_TRUE(log->contains(std::string(warning) + std::to_string(id))) << name;
    }
    EXPECT_TRUE(listener->results.empty());
    EXPECT_FALSE(popups->RequestDismissPopUp(42));
    EXPECT_TRUE(log->contains("WARNING: Attempt to dismiss inexistent popup with id: 42"));
}

TEST_F(PopupManagerTest, EmptyResultNameClosesSilently) {
    const int id = ok("");
    // Cleared after opening, so the final check covers only the lines that closing writes.
    log->clear();
    press(cNTF_POPUP_BTN_PRESSED_A, id);
    EXPECT_EQ(popups->GetPopupInstanceByID(id), nullptr);
    EXPECT_TRUE(listener->results.empty());
    EXPECT_TRUE(log->lines().empty());
}

TEST_F(PopupManagerTest, AutoDismissClosesInTheFrameItsTimeIsReachedWithoutResult) {
    const int id = popups->RequestPopupNoButtons(3, "wait", "a moment", "RESULT", true, 0.5f);
    ASSERT_GT(id, 0);
    log->clear();
    // 29 frames of 1/60 s make about 0.483 s, just short of the 0.5 s limit. The next frame adds
    // 0.1 s, passes the limit, and the popup must be gone by the end of that same frame.
    frames(29, 1.0f / 60.0f);
    EXPECT_NE(popups->GetPopupInstanceByID(id), nullptr);
    frame(0.1f);
    EXPECT_EQ(popups->GetPopupInstanceByID(id), nullptr);
    EXPECT_TRUE(listener->results.empty());
    EXPECT_TRUE(log->lines().empty());
}

TEST_F(PopupManagerTest, OkButtonCarriesTheNameAndTheIdAndShadowFadesAway) {
    const int id = ok();
    auto* popup = dynamic_cast<clPopupOk*>(popups->GetPopupInstanceByID(id));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->buttonA->touchUpNotification, cNTF_POPUP_BTN_PRESSED_A);
    EXPECT_EQ(popup->buttonA->touchNotificationHash, std::to_string(id));
    ASSERT_TRUE(popup->shadowInstance);
    // The reference is taken while the popup still stands, since the popup may no longer be there
    // to ask when the shadow's end is checked.
    eng::Ref<eng::GameObject> shadow(&popup->shadowInstance->gameObject());
    frames(30);
    press(cNTF_POPUP_BTN_PRESSED_A, id);
    // At 60 frames a second, 20 frames are about 0.33 s, less than the 0.35 s of fade and wait
    // together, so the shadow still exists. After 40 frames, about 0.67 s, it must be gone.
    frames(20); // 0.25 s fade and 0.1 s wait
    EXPECT_TRUE(shadow.alive());
    frames(20);
    EXPECT_FALSE(shadow.alive());
}

TEST_F(PopupManagerTest, MissingPartsAreReportedOnce) {
    const int id = ok();
    auto* popup = dynamic_cast<clPopupOk*>(popups->GetPopupInstanceByID(id));
    // The part is taken away before the test has run a frame on the popup, so the frame below is
    // the one that meets the gap.
    popup->message.reset();
    frame();
    EXPECT_EQ(log->count("ERROR: Null components found on popup: PopupOk"), 1u);
}

} // namespace

namespace {

TEST_F(PopupManagerTest, ThePopupSpringsUpWhenItOpensAndDownOnceClosed) {
    const int id = ok();
    clPopup* popup = popups->GetPopupInstanceByID(id);
    clMenuPositionComponent* pivot = popup->pivot.get();
    ASSERT_NE(pivot, nullptr);
    // Read before a frame has moved the pivot, so this is the starting place of the spring.
    const float hidden = pivot->transform().localPosition().y;
    EXPECT_LT(hidden, -5.0f) << "it starts below the screen";
    frames(90);
    EXPECT_NEAR(pivot->transform().localPosition().y, pivot->showingPosition.y, 0.01f);
    EXPECT_FLOAT_EQ(pivot->transform().localPosition().z, -6.0f);

    // The manager's lookup gives null right after the press, so this reference is the only way
    // left to tell whether the object lives. The pivot belongs to the same object and may be read
    // only while that is so, hence the assertion before its position is used.
    eng::Ref<eng::GameObject> object(&popup->gameObject());
    press(cNTF_POPUP_BTN_PRESSED_A, id);
    EXPECT_EQ(popups->GetPopupInstanceByID(id), nullptr) << "closed at once";
    frames(6);
    ASSERT_TRUE(object.alive()) << "still springing out";
    EXPECT_LT(pivot->transform().localPosition().y, pivot->showingPosition.y);
    for (auto* b : object->getComponentsInChildren<clMenuTouchComponent>(true))
        EXPECT_FALSE(b->isInputEnabled);
    // The spring-out time is turned into frames at 60 a second. The cast drops a fraction, and the
    // two extra frames make up for that and leave room for the removal itself.
    frames(static_cast<int>(clPopup::cSPRING_OUT_TIME * 60) + 2);
    EXPECT_FALSE(object.alive());
}

TEST_F(PopupManagerTest, TheShadowIsTheBlockerUntilItsPopupCloses) {
    const int id = ok();
    frames(30);
    clPopup* popup = popups->GetPopupInstanceByID(id);
    auto* blocker = popup->shadowInstance->gameObject().getComponent<eng::Collider2D>();
    ASSERT_NE(blocker, nullptr);
    EXPECT_TRUE(clPopupManager::mIsModalStanding());
    // Around the popup the shadow is the top-most thing under a finger; on it, its own panel.
    EXPECT_EQ(clUiColliderAt({-3.5f, 4.5f}), blocker);
    eng::Collider2D* onPanel = clUiColliderAt({0, 0.5f});
    ASSERT_NE(onPanel, nullptr);
    EXPECT_EQ(onPanel->gameObject().getComponentInParent<clPopup>(), popup);
    // No frame runs between this press and the checks below. The shadow is still there fading, yet
    // it must stop catching touches at once, or the menu behind would stay blocked during the
    // fade.
    press(cNTF_POPUP_BTN_PRESSED_A, id);
    EXPECT_FALSE(clPopupManager::mIsModalStanding());
    EXPECT_EQ(clUiColliderAt({-3.5f, 4.5f}), nullptr);
}

} // namespace

namespace {

// Returns the lowest and highest sorting order among the renderers under a root. The start values
// are turned round so that the first renderer sets both; a root without renderers returns them
// unchanged, with the low value above the high one.
std::pair<int, int> mOrders(eng::GameObject& root) {
    int lo = 1 << 30, hi = -(1 << 30);
    for (const eng::Renderer* r : root.getComponentsInChildren<eng::Renderer>(true)) {
        lo = std::min(lo, r->sortingOrder);
        hi = std::max(hi, r->sortingOrder);
    }
    return {lo, hi};
}

TEST_F(PopupManagerTest, EachPopupAndItsShadeLieOverEverythingOpenedBefore) {
    menus().RequestMenuIndex(clMenuManager::SUB_IDX_MAIN_MENU);
    frames(3);
    ASSERT_TRUE(menus().pSubMenu);
    // Whole ranges are compared, not single sprites: the highest order of one layer must lie below
    // the lowest of the next. The chain runs menu, first shade, first box, second shade, second
    // box, and one renderer out of range breaks it.
    const auto menu = mOrders(menus().pSubMenu->gameObject());
    clPopup* first = popups->GetPopupInstanceByID(ok());
    clPopup* second = popups->GetPopupInstanceByID(ok());
    ASSERT_TRUE(first && second && first->shadowInstance && second->shadowInstance);
    const auto shade1 = mOrders(first->shadowInstance->gameObject()),
               shade2 = mOrders(second->shadowInstance->gameObject());
    const auto box1 = mOrders(first->gameObject()), box2 = mOrders(second->gameObject());
    EXPECT_LT(menu.second, shade1.first) << "the first shade covers the menu's title, buttons and texts";
    EXPECT_LT(shade1.second, box1.first);
    EXPECT_LT(box1.second, shade2.first) << "the second shade covers the first popup";
    EXPECT_LT(shade2.second, box2.first);
}

TEST_F(PopupManagerTest, BackAnswersTheNewestPopupWithItsLastButton) {
    // Opened first, so it lies under the OK box and is answered second. Its last button is B,
    // while the OK box has only A, so the expected results are A and then B.
    const int yesNo = popups->RequestPopupYesNo(1, "caption", "message", "YES", "NO", "RESULT", true);
    const int okId = ok();
    EXPECT_TRUE(popups->mCloseTop());
    EXPECT_EQ(listener->results, std::vector<int>({clPopupManager::RESULT_BTN_A}))
        << "the OK box, the newest, with OK";
    EXPECT_TRUE(popups->mCloseTop());
    EXPECT_EQ(listener->results,
              std::vector<int>({clPopupManager::RESULT_BTN_A, clPopupManager::RESULT_BTN_B}))
        << "then the question, with no";
    EXPECT_FALSE(popups->GetPopupInstanceByID(okId) || popups->GetPopupInstanceByID(yesNo));
    EXPECT_FALSE(popups->mCloseTop()) << "none left";
    // A result name is passed although there is no button to send it, so a count that stays at 2
    // shows that closing posted nothing. Automatic closing is off, which leaves the call below as
    // what closes it.
    popups->RequestPopupNoButtons(3, "please wait", "connecting...", "RESULT", false, 0);
    EXPECT_TRUE(popups->mCloseTop());
    EXPECT_EQ(listener->results.size(), 2u) << "a box without buttons closes without an answer";
    EXPECT_FALSE(log->contains("popup was not found in popup list"));
}

} // namespace
