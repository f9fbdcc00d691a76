// The carousel on its own, in a world with the menu camera: its travel, exact landings, the
// input lock that keeps buttons under a drag from firing, and the errors of appending.
#include "tests/game/ui/ui_test_world.h"

#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "ui/framework/clMenuTouchComponent.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/framework/clSwipeControl.h"
#include "ui/framework/clUiBuild.h"

namespace {

class Heard : public eng::Component {
public:
    ENG_MESSAGE_TABLE(Heard)
    int presses = 0;
    void NTF_TEST_BUTTON() { ++presses; }
};
const bool kHeard = [] {
    eng::MessageTable::of<Heard>().add("NTF_TEST_BUTTON", &Heard::NTF_TEST_BUTTON);
    return true;
}();

class Swipe : public UiWorld {
protected:
    // A row of `n` blocks of width `size` at the screen centre, 7.5 x 4 units of touch area.
    clSwipeControl& row(int n, float size, float spacing = 0) {
        menus();
        eng::GameObject* obj = eng::scene().createObject("Row");
        obj->addComponent<eng::BoxCollider2D>(eng::Vec2(7.5f, 4.0f));
        auto* s = obj->addComponent<clSwipeControl>();
        s->blockSize = {size, size};
        s->blockSpacing = {spacing, 0};
        for (int i = 0; i < n; ++i)
            s->AppendBlock();
        return *s;
    }
    void mouse(eng::InputEvent::Type t, float x, float y = 512) {
        eng::InputEvent e;
        e.type = t;
        e.position = {x, y};
        ctx.service<eng::Input>().queue(e);
        frame();
    }
    void restFrames(clSwipeControl& s) {
        for (int i = 0; i < 600 && !s.isIdle; ++i)
            frame();
    }
};

TEST_F(Swipe, FiftySixBlocksOfPitchTwoTravelFromMinus110To0AndOneUnitBeyond) {
    clSwipeControl& s = row(56, 2.0f);
    EXPECT_FLOAT_EQ(s.CursorMin(), -110.0f);
    EXPECT_FLOAT_EQ(s.CursorMax(), 0.0f);
    using T = eng::InputEvent::Type;
    frames(3);
    // Dragged far to the right at the first end: held at +1 (the tolerance).
    mouse(T::MouseDown, 384);
    for (int i = 1; i <= 8; ++i)
        mouse(T::MouseMove, 384 + 40.0f * static_cast<float>(i)); // 2.4 units, on screen
    EXPECT_FLOAT_EQ(s.CursorAxis(), 1.0f);
    mouse(T::MouseUp, 704);
    restFrames(s);
    EXPECT_EQ(s.activeIndex, 0);
    // At the last block, dragged further: held at -111.
    s.SnapToBlockIndex(55);
    frame();
    restFrames(s);
    mouse(T::MouseDown, 384);
    for (int i = 1; i <= 8; ++i)
        mouse(T::MouseMove, 384 - 40.0f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(s.CursorAxis(), -111.0f);
}

TEST_F(Swipe, JumpsAndGlidesLandExactlyCentred) {
    clSwipeControl& s = row(20, 2.2f, 0.3f);
    frames(2);
    for (int target : {7, 0, 19, 12}) {
        s.SnapToBlockIndex(target);
        EXPECT_FLOAT_EQ(s.CursorAxis(), -2.5f * static_cast<float>(target));
        frame(); // the release step glides to the nearest block: the same one
        restFrames(s);
        EXPECT_EQ(s.activeIndex, target);
        EXPECT_EQ(s.CursorAxis(), -2.5f * static_cast<float>(target));
    }
    s.TravelToBlockIndex(3);
    restFrames(s);
    EXPECT_EQ(s.activeIndex, 3);
    EXPECT_EQ(s.CursorAxis(), -7.5f);
    // Out of range: nothing moves.
    s.TravelToBlockIndex(20);
    s.SnapToBlockIndex(-1);
    EXPECT_TRUE(s.isIdle);
    EXPECT_EQ(s.CursorAxis(), -7.5f);
}

// A button in front of the carousel: a drag that begins on the carousel and ends on the button
// presses nothing, though the same press on the button alone does.
TEST_F(Swipe, AButtonUnderADragDoesNotFire) {
    clSwipeControl& s = row(10, 2.0f);
    auto& button = clUiBuild::mButton(*eng::scene().createObject("Front"), "TestButton", {2.5f, 0, -1.0f},
                                      {1.5f, 1.5f}, nullptr, "NTF_TEST_BUTTON");
    auto* heard = eng::scene().createObject("Heard")->addComponent<Heard>();
    clNotificationCenter::AddObserver(heard, "NTF_TEST_BUTTON");
    frames(3);
    const float buttonX = 384 + 2.5f * 102.4f;
    using T = eng::InputEvent::Type;
    // Pressed and released on the button: one press.
    mouse(T::MouseDown, buttonX);
    mouse(T::MouseUp, buttonX);
    frame();
    EXPECT_EQ(heard->presses, 1);
    restFrames(s);
    // A drag from the left of the carousel onto the button, released there: none.
    mouse(T::MouseDown, 100);
    EXPECT_TRUE(clSwipeControl::SwipeControlHasInputLock());
    for (int i = 1; i <= 10; ++i)
        mouse(T::MouseMove, 100 + (buttonX - 100) * static_cast<float>(i) / 10.0f);
    EXPECT_TRUE(clSwipeControl::SwipeControlHasInputLock());
    mouse(T::MouseUp, buttonX);
    frames(3);
    EXPECT_EQ(heard->presses, 1);
    (void)button;
    // Once the carousel is gone the lock reads false.
    eng::destroy(&s.gameObject());
    frame();
    EXPECT_FALSE(clSwipeControl::SwipeControlHasInputLock());
}

TEST_F(Swipe, AppendingWhatIsNoBlockIsAnErrorAndChangesNothing) {
    clSwipeControl& s = row(2, 2.0f);
    log->clear();
    EXPECT_EQ(s.AppendCustomBlock(nullptr), nullptr);
    EXPECT_EQ(s.AppendCustomBlock(eng::scene().createObject("Plain")), nullptr);
    EXPECT_EQ(s.blocks.size(), 2u);
    const std::vector<std::string> want{"ERROR: Cannot add a null object to the swipe control!",
                                        "ERROR: Unable to get swipe control block script from object: Plain"};
    EXPECT_EQ(log->lines(), want);
    clSwipeControlBlock* b = s.AppendBlock();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->gameObject().name(), "SwipeBlock2");
    EXPECT_EQ(b->index, 2);
    EXPECT_FLOAT_EQ(b->originalPosition.x, 4.0f);
}

} // namespace
