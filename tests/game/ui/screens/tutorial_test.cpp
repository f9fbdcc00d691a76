/*
 * Opens the sub-tutorial menu and a scene tutorial in a live test world, runs real frames, and
 * checks the state they end up in. The menu tests share one opening path, which brings up the menu
 * manager before the prefab. From there the hand animation is sampled frame by frame, while the go
 * button is driven by posted notifications. The scene tutorial needs no menu and is followed until
 * its object is gone.
 */
#include "tests/game/ui/ui_test_world.h"

#include "engine/anim/animator.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/screens/clSubTutorial.h"
#include "ui/screens/clTutorial.h"
#include "ui/screens/clTutorialHand.h"

namespace {

struct PlayListener : eng::Component {
    int plays = 0;
    void NTF_GAME_PLAY_AGAIN() { ++plays; }
    ENG_MESSAGE_TABLE(PlayListener)
};
// Initialising this constant runs the registration before any test body, so the handler is bound
// to the message name by the time a test posts it.
const bool kTable = [] {
    eng::MessageTable::of<PlayListener>().add(cNTF_GAME_PLAY_AGAIN, &PlayListener::NTF_GAME_PLAY_AGAIN);
    return true;
}();

class TutorialTest : public UiWorld {
protected:
    clSubTutorial* open() {
        menus();
        auto* t = eng::instantiate("Menus/SubMenus/SubTutorial")->getComponent<clSubTutorial>();
        t->RegisterObservers();
        frame();
        return t;
    }
};

TEST_F(TutorialTest, TheHandComesDownDragsBothWaysLiftsAndBeginsAgain) {
    clSubTutorial* t = open();
    eng::Animator* a = t->tutorialAnimator.get();
    ASSERT_NE(a, nullptr);
    eng::Transform* finger = a->transform().find("Finger");
    ASSERT_NE(finger, nullptr);
    std::vector<std::string> states;
    float left = 0, right = 0;
    // 360 frames of 1/60 s make six seconds, enough for a full cycle and the start of the next. A
    // state is stored only when it differs from the last one stored, so one held for many frames
    // counts once and the second Touch still shows as the fourth entry.
    for (int f = 0; f < 60 * 6; ++f) {
        frame();
        for (const char* s :
             {clTutorialHand::cSTATE_TOUCH, clTutorialHand::cSTATE_DRAG, clTutorialHand::cSTATE_LIFT})
            if (a->currentStateInfo().isName(s) && (states.empty() || states.back() != s))
                states.emplace_back(s);
        left = std::min(left, finger->localPosition().x);
        right = std::max(right, finger->localPosition().x);
    }
    ASSERT_GE(states.size(), 4u);
    EXPECT_EQ((std::vector<std::string>(states.begin(), states.begin() + 4)),
              (std::vector<std::string>{"Touch", "Drag", "Lift", "Touch"}));
    EXPECT_LT(left, -1.3f) << "the drag reaches the left of the track";
    EXPECT_GT(right, 1.3f) << "and the right";
}

TEST_F(TutorialTest, GoFreezesThePictureAndStartsOneRun) {
    clSubTutorial* t = open();
    auto* listener = ctx.scene().createObject("Listener")->addComponent<PlayListener>();
    clNotificationCenter::AddObserver(listener, cNTF_GAME_PLAY_AGAIN);
    clNotificationCenter::PostNotification(nullptr, cNTF_GO_GAME_BTN);
    clNotificationCenter::PostNotification(nullptr, cNTF_GO_GAME_BTN);
    EXPECT_EQ(listener->plays, 1) << "a second press starts no second run";
    EXPECT_FLOAT_EQ(t->tutorialAnimator->speed(), 0.0f);
}

TEST_F(TutorialTest, ATutorialInASceneHidesItsStagesAndGoesAway) {
    eng::GameObject* obj = ctx.scene().createObject("Tutorial");
    auto* tutorial = obj->addComponent<clTutorial>();
    for (int i = 0; i < 2; ++i)
        tutorial->stages.emplace_back(
            ctx.scene().createObject("Stage" + std::to_string(i), &obj->transform()));
    // The Ref can still be asked about the object once it is destroyed, when obj and tutorial
    // would dangle.
    eng::Ref<eng::GameObject> alive(obj);
    frame();
    EXPECT_EQ(clTutorial::instance(), nullptr);
    EXPECT_EQ(tutorial->activeStage, -1);
    for (const auto& s : tutorial->stages)
        EXPECT_FALSE(s->activeSelf());
    EXPECT_TRUE(alive.alive());
    // The object must outlive the first frame but be gone after eight in all, about 0.13 s.
    frames(7);
    EXPECT_FALSE(alive.alive());
}

} // namespace
