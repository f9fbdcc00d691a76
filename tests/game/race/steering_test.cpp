// The steering, driven through the real input path: a drag written as an input script,
// replayed into the engine's input and converted to world x by the menu camera.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "engine/app/frame_loop.h"
#include "engine/input/input.h"
#include "race/clControlBox.h"
#include "race/clEngine.h"
#include "race/clPlayer.h"
#include "race_world.h"
#include "shared/clGameRefs.h"
#include "ui/framework/clMenuManager.h"
#include "ui/framework/clPopupManager.h"

namespace {

// One step is one frame of the run, so a step's place in the list is also its time. None sends no
// input but still lets a frame pass.
struct Step {
    enum Kind { Down, Move, Up, None } kind;
    float dx = 0; // pointer, world units right of the screen centre
    float px = 0; // the skier's x on this frame
};

struct SteeringCase {
    const char* name;
    std::vector<Step> steps;
    // Read from the skier's real y angle after the last step: positive for a drag to the right,
    // negative to the left.
    float heading;
    float tolerance;
    bool topOfScreen = false;
};

enum class Device { Mouse, Touch };

// Turns the steps into script text with one frame number per step. The offset in world units
// becomes pixels from the screen centre, and the touch lines carry finger id 0. The stream writes
// six significant digits, so x is slightly rounded; the 1e-3 tolerances leave room for that.
std::string mScript(const SteeringCase& c, Device aDevice, float aPixelsPerUnit, long aFirstFrame) {
    std::ostringstream s;
    const float cx = static_cast<float>(eng::screen().width) / 2;
    // The steering region ends at height / 1.2, about 0.83 of the screen, so 0.95 lies above it
    // and 300 well inside it on a 1024 high screen.
    const float y = c.topOfScreen ? static_cast<float>(eng::screen().height) * 0.95f : 300.0f;
    long f = aFirstFrame;
    for (const Step& st : c.steps) {
        const float x = cx + st.dx * aPixelsPerUnit;
        const char* dev = aDevice == Device::Mouse ? "mouse" : "touch";
        const char* id = aDevice == Device::Mouse ? "" : " 0";
        switch (st.kind) {
        case Step::Down:
            s << f << " " << dev << " down" << id << " " << x << " " << y << "\n";
            break;
        case Step::Move:
            s << f << " " << dev << " move" << id << " " << x << " " << y << "\n";
            break;
        case Step::Up:
            s << f << " " << dev << " up" << id << "\n";
            break;
        case Step::None:
            break;
        }
        // Counted for None as well, which is how an idle step becomes a gap in the frame numbers.
        ++f;
    }
    return s.str();
}

// At 22 degrees per unit, a move of 20/22 brings the heading to 20 before the finger lifts. The Up
// frame counts as the first one without a finger, so 9 idle frames make 10 and 19 make 20.
std::vector<Step> mLift(int aIdleFrames) {
    std::vector<Step> v{{Step::Down, 0, 0}, {Step::Move, 20.0f / 22.0f, 0}, {Step::Up, 0, 0}};
    for (int i = 0; i < aIdleFrames; ++i)
        v.push_back({Step::None, 0, 0});
    return v;
}

// The expected headings follow from 22 degrees per unit dragged and a limit of 25 either way. The
// limit applies as the drag goes: three units right stop at 25, and one unit back gives 25 - 22 =
// 3, not 44 cut to 25. After a lift the heading falls by 80 degrees a second, so 20 becomes 10
// after 0.125 s and 0 after 0.25 s.
const std::vector<SteeringCase> cCASES{
    {"DownWithoutMovement", {{Step::Down}, {Step::Move, 0}}, 0, 1e-4f},
    {"OneUnitRight", {{Step::Down}, {Step::Move, 1}}, 22, 1e-3f},
    {"TwoUnitsRightClamped", {{Step::Down}, {Step::Move, 2}}, 25, 1e-4f},
    {"ThreeRightThenOneBack", {{Step::Down}, {Step::Move, 3}, {Step::Move, 2}}, 3, 1e-3f},
    {"OneUnitLeft", {{Step::Down}, {Step::Move, -1}}, -22, 1e-3f},
    {"RightEdgeMovingRight", {{Step::Down, 0, 1.725f}, {Step::Move, 1, 1.725f}}, 12.5f, 1e-3f},
    {"RightEdgeMovingLeft", {{Step::Down, 0, 1.8f}, {Step::Move, 2, 1.79f}}, 25, 1e-4f},
    {"LeftEdgeMovingLeft", {{Step::Down, 0, -1.725f}, {Step::Move, -1, -1.725f}}, -12.5f, 1e-3f},
    // Released on the third frame: ten frames of 1/80 s without a finger are 0.125 s.
    {"LiftAt20After125ms", mLift(9), 10, 1e-3f},
    {"LiftAt20After250ms", mLift(19), 0, 1e-4f},
    {"TopSixthDoesNotSteer", {{Step::Down}, {Step::Move, 1}}, 0, 1e-4f, true},
};

class SteeringTest : public ::testing::TestWithParam<std::tuple<SteeringCase, Device>> {};

TEST_P(SteeringTest, HeadingFollowsTheDrag) {
    const auto& [c, device] = GetParam();
    RaceWorld w(false);
    w.dt = 1.0f / 80.0f;
    eng::GameObject* obj = eng::scene().createObject("Engine");
    auto* engine = obj->addComponent<clEngine>();
    auto holder = std::make_shared<clGenericHolder<clEngine>>();
    holder->mAssign(*obj);
    clGameRefs::pEngine = holder;
    // The state is set by hand only after these frames, and the player and control box are used
    // only once Process is reached.
    w.frames(2); // built, then waiting
    engine->pPrgCtrl = clEngine::enPrgCtrl::Initiate;
    w.frames(2); // Initiate, Start
    ASSERT_EQ(engine->pPrgCtrl, clEngine::enPrgCtrl::Process);
    clPlayer* player = engine->pPlayer.get();
    ASSERT_NE(player, nullptr);
    player->pEnabled = false; // the skier stays put; the test says where it is
    engine->pControlBox->pType =
        device == Device::Mouse ? clControlBox::enControlType::Mouse : clControlBox::enControlType::Touch;

    // A touch is still listed on the frame it lifts, so a touch release takes effect a frame later.
    std::vector<Step> steps = c.steps;
    bool lifts = false;
    for (const Step& st : steps)
        lifts = lifts || st.kind == Step::Up;
    if (device == Device::Touch && lifts) steps.push_back({Step::None, 0, 0});
    SteeringCase run = c;
    run.steps = steps;

    std::vector<eng::ScriptedEvent> events;
    std::string error;
    // The script starts on the frame that runs next. The loop below works out the same number
    // before each w.frame(), so step i meets the events written for it.
    const long first = eng::time().frameCount + 1;
    ASSERT_TRUE(eng::parseInputScript(mScript(run, device, w.pixelsPerUnit(), first), events, error))
        << error;
    eng::Input& input = eng::ctx().service<eng::Input>();
    std::size_t next = 0;
    for (const Step& st : run.steps) {
        const long f = eng::time().frameCount + 1;
        // Events come in frame order, so one index walks through them; a None step matches nothing
        // and queues nothing.
        for (; next < events.size() && events[next].frame == f; ++next)
            input.queue(events[next].event);
        // Written before every frame, since the edge cases depend on where the skier is while the
        // drag is handled.
        clGameData::pPlayer.pPosition = {st.px, 0, 0};
        w.frame();
    }
    EXPECT_NEAR(player->pAngles.pReal.y, c.heading, c.tolerance);
}

// Eleven cases on two devices give 22 tests.
INSTANTIATE_TEST_SUITE_P(Drags, SteeringTest,
                         ::testing::Combine(::testing::ValuesIn(cCASES),
                                            ::testing::Values(Device::Mouse, Device::Touch)),
                         [](const auto& info) {
                             // Test names must be unique, so the device is added to the case name.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Device::Mouse ? "_Mouse" : "_Touch");
                         });

// For a height of 1024 the steering region is 1024 / 1.2 = 853.3 high. A new box starts disabled,
// so whoever makes one has to enable it before it reports a press.
TEST(ControlBox, LowerFiveSixthsSteerAndBordersAreOutside) {
    clControlBox box(clControlBox::enControlType::Mouse, 768, 1024);
    EXPECT_FLOAT_EQ(box.pRegion.pDown.pHeight, 1024 / 1.2f);
    EXPECT_FLOAT_EQ(box.pRegion.pDown.pWidth, 768);
    EXPECT_EQ(box.pRegion.pUp.pWidth, 0);
    EXPECT_FALSE(box.pEnabled);
}

} // namespace

namespace {

TEST(ControlBox, AStandingPopupTakesTheDrag) {
    clGameRefs::mClear();
    eng::Context ctx{3};
    auto* menus = eng::instantiate(clMenuManager::cPREFAB_MENU_MANAGER)->getComponent<clMenuManager>();
    eng::runFrame(ctx, 1.0f / 60);
    menus->Initialize();
    eng::runFrame(ctx, 1.0f / 60);
    clControlBox box(clControlBox::enControlType::Mouse, 768, 1024);
    box.pEnabled = true;
    eng::Input& in = ctx.service<eng::Input>();
    // A whole press and release in two input frames, with the control read in between. Letting go
    // each time makes the next call a fresh press rather than a held button.
    auto press = [&] {
        in.queue({eng::InputEvent::Type::MouseDown, 0, {384, 300}, ""});
        in.beginFrame();
        const bool down = box.mIsControlDown(clControlBox::enControlButton::RegionDown);
        in.queue({eng::InputEvent::Type::MouseUp, 0, {384, 300}, ""});
        in.beginFrame();
        return down;
    };
    EXPECT_TRUE(press());
    const int id = menus->pPopupManager->RequestPopupOK(0, "", "a popup", "OK", "", true);
    EXPECT_FALSE(press()) << "nothing behind a popup steers";
    menus->pPopupManager->RequestDismissPopUp(id);
    // No frame runs after the dismissal, so the popup must stop blocking at once.
    EXPECT_TRUE(press());
    clGameRefs::mClear();
}

} // namespace
