/*
 * Checks how touches, mouse clicks and named taps become button notifications. Input is queued
 * first and acted on in the next frame: the press posts one notification and enlarges the button,
 * the release posts another that carries the button's hash string. A listening component records
 * both in order, and the tests compare that record with the button's scale and rollover state
 * after each frame.
 */
#include "tests/game/ui/ui_test_world.h"

#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "ui/framework/clMenuTouchComponent.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/framework/clUiBuild.h"

namespace {

// Records a press as "down" and a release as "up:" followed by the hash, so a single list shows
// order and payload together.
struct Ear : eng::Component {
    std::vector<std::string> heard;
    void NTF_BTN_PLAY(const clNotification& n) { heard.push_back("up:" + n.mGetString("dataStr")); }
    void NTF_BTN_SHOP() { heard.push_back("down"); }
    ENG_MESSAGE_TABLE(Ear)
};
const bool kTable = [] {
    eng::MessageTable::of<Ear>()
        .add(cNTF_BTN_PLAY, &Ear::NTF_BTN_PLAY)
        .add(cNTF_BTN_SHOP, &Ear::NTF_BTN_SHOP);
    return true;
}();

class TouchTest : public UiWorld {
protected:
    void SetUp() override {
        menus();
        ear = ctx.scene().createObject("Ear")->addComponent<Ear>();
        clNotificationCenter::AddObserver(ear, cNTF_BTN_PLAY);
        clNotificationCenter::AddObserver(ear, cNTF_BTN_SHOP);
        frame();
    }
    // Press and release post different names, BTN_SHOP and BTN_PLAY, so the listener can tell them
    // apart. Each button gets its own root, and its fields are set before the build is closed.
    clMenuTouchComponent& button(const std::string& name, eng::Vec3 pos) {
        eng::GameObject* root = ctx.scene().createObject(name + "Root");
        ctx.scene().beginBuild();
        auto& b = clUiBuild::mButton(*root, name, pos, {2, 1}, clUiArt::mPanel(), cNTF_BTN_PLAY);
        b.touchDownNotification = cNTF_BTN_SHOP;
        b.soundOnTouchDown = false;
        ctx.scene().endBuild(root);
        return b;
    }
    eng::Vec2 screenOf(const std::string& name) {
        eng::Vec2 p;
        // A name that cannot be found fails the test here but does not stop it; the point is still
        // returned.
        EXPECT_TRUE(clMenuCamera::mScreenPointOf(name, p));
        return p;
    }
    eng::Input& input() { return ctx.service<eng::Input>(); }
    Ear* ear = nullptr;
};

TEST_F(TouchTest, PressAndReleaseInOneFrameTap) {
    // The same steps run for a finger, with pointer id 1, and for the mouse, with id 0.
    for (auto [down, up] : {std::pair{eng::InputEvent::Type::TouchDown, eng::InputEvent::Type::TouchUp},
                            std::pair{eng::InputEvent::Type::MouseDown, eng::InputEvent::Type::MouseUp}}) {
        ear->heard.clear();
        auto& b = button("Btn", {0, 0, 0});
        b.touchNotificationHash = "7";
        const eng::Vec2 p = screenOf("Btn");
        input().queue({down, down == eng::InputEvent::Type::TouchDown ? 1 : 0, p, {}});
        input().queue({up, down == eng::InputEvent::Type::TouchDown ? 1 : 0, p, {}});
        // Both events are already queued, yet after this frame the button is still enlarged. By
        // the second frame both notifications have arrived, and by the third the scale is back to
        // 1.
        frame();
        EXPECT_NEAR(b.transform().localScale().x, 1.1f, 1e-6f);
        frame();
        EXPECT_EQ(ear->heard, (std::vector<std::string>{"down", "up:7"}));
        frame();
        EXPECT_FLOAT_EQ(b.transform().localScale().x, 1.0f);
        // The next round builds another button called Btn, and the lookup by name must not find
        // this one.
        eng::destroy(&b.gameObject());
        frame();
    }
}

TEST_F(TouchTest, FingerLiftedOnTheButtonPostsTouchUpWithItsHash) {
    auto& b = button("Btn", {0, 0, 0});
    b.touchNotificationHash = "7";
    const eng::Vec2 p = screenOf("Btn");
    input().queue({eng::InputEvent::Type::TouchDown, 1, p, {}});
    frame();
    input().queue({eng::InputEvent::Type::TouchUp, 1, p, {}});
    frame();
    EXPECT_EQ(ear->heard, (std::vector<std::string>{"down", "up:7"}));
}

TEST_F(TouchTest, MouseReleasePostsTouchUpAndGrowsWhileHeld) {
    auto& b = button("Btn", {0, 0, 0});
    // A tap names its target, so no screen point has to be worked out. The hash was left unset, so
    // nothing follows "up:".
    input().queue({eng::InputEvent::Type::Tap, 0, {0, 0}, "Btn"});
    frame();
    EXPECT_NEAR(b.transform().localScale().x, 1.1f, 1e-6f);
    frame();
    EXPECT_EQ(ear->heard, (std::vector<std::string>{"down", "up:"}));
}

TEST_F(TouchTest, DisabledInputNeitherScalesNorPostsAndRestores) {
    auto& b = button("Btn", {0, 0, 0});
    b.SetInputEnabled(false);
    input().queue({eng::InputEvent::Type::Tap, 0, {0, 0}, "Btn"});
    frames(2);
    EXPECT_TRUE(ear->heard.empty());
    EXPECT_FLOAT_EQ(b.transform().localScale().x, 1.0f);
    // Brings back the state from before SetInputEnabled(false), which was enabled.
    b.RestorePreviousInputState();
    EXPECT_TRUE(b.isInputEnabled);
    input().queue({eng::InputEvent::Type::Tap, 0, {0, 0}, "Btn"});
    frames(2);
    // One press and one release: the tap made while disabled is not delivered late.
    EXPECT_EQ(ear->heard.size(), 2u);
}

TEST_F(TouchTest, OnlyTheTopMostOfOverlappingButtonsReacts) {
    auto& back = button("Back", {0, 0, 0});
    // The buttons are 2 wide, so Front spans x from -0.5 to 1.5 and covers the centre of Back at
    // 0. Its z of -1 puts it on top.
    auto& front = button("Front", {0.5f, 0, -1});
    input().queue({eng::InputEvent::Type::Tap, 0, {0, 0}, "Back"}); // the centre of Back lies under Front too
    // One frame only, because the rollover state is read while the press is still held.
    frame();
    EXPECT_TRUE(front.isRollOverStateOn);
    EXPECT_FALSE(back.isRollOverStateOn);
}

} // namespace
