/*
 * Checks the two motion helpers, a back-and-forth interpolator and a two-dimensional spring,
 * against worked numbers. Neither is driven by a frame loop here: a test advances the clock with
 * tick and then calls the helper's process method once, so each call sees exactly one known step.
 * Calling it without a tick before it would reuse the last step.
 */
#include <gtest/gtest.h>

#include "engine/app/frame_loop.h"
#include "engine/core/context.h"
#include "ui/framework/clInterpolator.h"
#include "ui/framework/clSpring2D.h"

namespace {

class MotionTest : public ::testing::Test {
protected:
    // Advances the clock as a frame would, so the interface step reads `dt`.
    void tick(float dt) { ctx.time().advance(dt); }
    eng::Context ctx{1};
};

struct InterpolatorCase {
    const char* name;
    float startDelay;
    std::vector<float> outputs;
    std::vector<int> results;
};

TEST_F(MotionTest, InterpolatorQuarterSteps) {
    // With no delay, quarter steps climb to 1, report the turn there and come back down. With a
    // delay of 0.5 the first call holds at 0, and the second, in which the delay runs out, already
    // moves by a full 0.25.
    const InterpolatorCase cases[] = {
        {"no delay",
         0,
         {0.25f, 0.5f, 0.75f, 1, 0.75f},
         {clInterpolator::INTERPOLATING, 0, 0, clInterpolator::DIR_CHANGED, 0}},
        {"start delay", 0.5f, {0, 0.25f, 0.5f, 0.75f, 1}, {0, 0, 0, 0, clInterpolator::DIR_CHANGED}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clInterpolator in(1, 0, c.startDelay);
        for (std::size_t i = 0; i < c.outputs.size(); ++i) {
            tick(0.25f);
            EXPECT_EQ(in.process(), c.results[i]) << "call " << i;
            EXPECT_NEAR(in.currentIntepolationValue, c.outputs[i], 1e-6f) << "call " << i;
        }
    }
}

TEST_F(MotionTest, InterpolatorPausedAndTimeScaleZero) {
    clInterpolator in(1, 0, 0);
    tick(0.25f);
    in.process();
    // A paused call still reports INTERPOLATING but leaves the value at 0.25, and the time spent
    // paused is not made up after start.
    in.pause();
    tick(0.25f);
    EXPECT_EQ(in.process(), clInterpolator::INTERPOLATING);
    EXPECT_FLOAT_EQ(in.currentIntepolationValue, 0.25f);
    in.start();
    // With the time scale at zero the step is a fixed 0.016, not the 0.5 that was ticked, so the
    // interface keeps moving while the game stands still.
    ctx.time().timeScale = 0;
    tick(0.5f);
    in.process();
    EXPECT_NEAR(in.currentIntepolationValue, 0.25f + 0.016f, 1e-6f);
}

TEST_F(MotionTest, InterpolatorArrivesAtZeroWithCompletedAndCosCurveUses314) {
    // At half a second per direction each tick moves by 0.5: the values run 0.5, 1, 0.5, 0,
    // turning on the second call and completing on the fourth.
    clInterpolator in(0.5f, 0, 0);
    std::vector<int> results;
    for (int i = 0; i < 4; ++i) {
        tick(0.25f);
        results.push_back(in.process());
    }
    EXPECT_EQ(results, (std::vector<int>{0, clInterpolator::DIR_CHANGED, 0, clInterpolator::COMPLETED}));
    EXPECT_EQ(in.currentIntepolationValue, 0.0f);
    // With 3.14 in place of pi the half cosine ends about 0.0000006 short of 1.
    EXPECT_NEAR(clInterpolator::LinearToCosInterpolation(1), 0.9999994f, 1e-7f);
}

TEST_F(MotionTest, SpringFirstStepOvershootAndSettling) {
    clSpring2D& s = *ctx.scene().createObject("S")->addComponent<clSpring2D>();
    s.SetP0({1, 0});
    s.SetP1({0, 0});
    tick(1.0f / 60.0f);
    s.Process();
    EXPECT_NEAR(s.p1.x, 0.06f, 1e-6f);
    EXPECT_NEAR(s.energy.x, 1.28f, 1e-6f);
    EXPECT_EQ(s.p1.y, 0.0f);
    float peak = s.p1.x;
    int steps = 1;
    bool nearBeforeIdle = false;
    // The limit keeps a spring that never settles from hanging the test; the step count below
    // would then fail.
    while (!s.IsIdle() && steps < 500) {
        tick(1.0f / 60.0f);
        s.Process();
        peak = std::max(peak, s.p1.x);
        nearBeforeIdle = nearBeforeIdle || (s.IsInsideNearRadius() && !s.IsIdle());
        ++steps;
    }
    EXPECT_NEAR(peak, 1.066f, 0.002f);
    EXPECT_EQ(steps, 42);
    // Exact equality holds because the spring lands on its target when it goes idle, rather than
    // stopping close to it.
    EXPECT_EQ(s.p1, eng::Vec2(1, 0));
    EXPECT_TRUE(nearBeforeIdle);
}

TEST_F(MotionTest, SpringCapsLongFramesAtATenth) {
    clSpring2D& a = *ctx.scene().createObject("A")->addComponent<clSpring2D>();
    clSpring2D& b = *ctx.scene().createObject("B")->addComponent<clSpring2D>();
    for (auto* s : {&a, &b}) {
        s->SetP0({1, 0});
        s->SetP1({0, 0});
    }
    tick(0.5f);
    a.Process();
    tick(0.1f);
    b.Process();
    EXPECT_EQ(a.p1, b.p1);
    // The first step moves 3.6 per second: 0.06 in a sixtieth, 0.36 in a tenth. Without the cap
    // the half-second frame would have moved 1.8, well past the target.
    EXPECT_NEAR(a.p1.x, 0.36f, 1e-6f);
}

} // namespace
