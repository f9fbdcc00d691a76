/*
 * Checks the engine's pose animator on a small three-part figure: its state clock, cross-fades and
 * layers, and what it does with states or parts that don't exist. A shared controller supplies the
 * clips, and a fixture attaches it to a Swimmer object with a Body and an ArmL beneath it. Tests
 * start states with play or crossFade, move time on by advance or by whole engine frames, then
 * read both the reported state info and the transforms. The expected numbers all follow from the
 * clip lengths and keys in figureController, so a change there shifts them throughout.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/app/frame_loop.h"
#include "engine/core/context.h"
#include "engine/core/log.h"

namespace {
using eng::Animator;
using eng::PoseClip;
using eng::Vec3;

// Tolerance for values that are exact but for float rounding; angles read back through a
// quaternion get 0.05 degrees instead.
constexpr float kEps = 1e-4f;

// A figure: arm swings 0 -> 90 -> 0 degrees about x over a 2 s loop; "Drag" holds the arm
// at 40 degrees and lifts the body; "Dive" (no loop, 1 s) tips the body; "UpperBody.Cristo"
// spreads the arm to 90 about z while the base layer goes on with the body.
std::shared_ptr<eng::AnimatorController> figureController() {
    // Key times are fractions of the clip, not seconds: Idle's key at 0.5 is reached after 1 s of
    // its 2 s loop. In each part's entry the rotation keys come first and the position keys
    // second. A position key replaces the local position rather than adding to it, so Drag puts
    // the body at y = 1, not at 0.5 + 1.
    auto c = std::make_shared<eng::AnimatorController>();
    c->addState("Base Layer",
                PoseClip{"Idle", 2.0f, true, 1.0f, {{"Body/ArmL", {{0, {0, 0, 0}}, {0.5f, {90, 0, 0}}}, {}}}})
        .addState("Base Layer",
                  PoseClip{"Drag",
                           1.0f,
                           true,
                           1.0f,
                           {{"Body/ArmL", {{0, {40, 0, 0}}}, {}}, {"Body", {}, {{0, {0, 1, 0}}}}}})
        .addState("Base Layer",
                  PoseClip{"Dive", 1.0f, false, 1.0f, {{"Body", {{0, {0, 0, 0}}, {1, {80, 0, 0}}}, {}}}})
        .addState("UpperBody", PoseClip{"Empty", 1.0f, true, 1.0f, {}})
        .addState("UpperBody", PoseClip{"Cristo", 1.0f, true, 1.0f, {{"Body/ArmL", {{0, {0, 0, 90}}}, {}}}});
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    // Declaration order matters: the context must exist before objects are made in its scene, and
    // each parent before its child. The names Body and ArmL have to match the clip path
    // "Body/ArmL", which starts below the object that carries the animator.
    eng::Context ctx{1};
    eng::GameObject* root = ctx.scene().createObject("Swimmer");
    eng::GameObject* body = ctx.scene().createObject("Body", &root->transform());
    eng::GameObject* arm = ctx.scene().createObject("ArmL", &body->transform());
    Animator* anim = nullptr;
    void SetUp() override {
        // These are the rest positions. Parts that a clip leaves unkeyed are expected back at
        // them: body y 0.5, arm x 0.3.
        body->transform().setLocalPosition({0, 0.5f, 0});
        arm->transform().setLocalPosition({0.3f, 0, 0});
        anim = root->addComponent<Animator>(figureController());
    }
    float armAngleX() const { return angleAbout(arm->transform().localRotation(), Vec3(1, 0, 0)); }
    // For a turn of a about the axis, the vector part along it is sin(a/2) and w is cos(a/2), so
    // 90 degrees gives atan2(0.707, 0.707) = 45, doubled to 90. A turn about a perpendicular axis
    // reads as 0. The quaternion's sign counts: the negated form of the same rotation would read
    // as -270.
    static float angleAbout(const eng::Quat& q, Vec3 axis) {
        // Signed angle of a rotation about one axis (the test poses rotate about one axis only).
        float a = 2.0f * std::atan2(glm::dot(Vec3(q.x, q.y, q.z), axis), q.w) * eng::kRad2Deg;
        return a;
    }
};

// The last check keeps the full path "Layer.State" and the bare state name apart, since both are
// used to name states.
TEST(AnimatorHashTest, HashesAreStableAndDistinct) {
    EXPECT_EQ(Animator::stringToHash("Base Layer.SwimDrag"), Animator::stringToHash("Base Layer.SwimDrag"));
    EXPECT_NE(Animator::stringToHash("Base Layer.SwimDrag"), Animator::stringToHash("Base Layer.FrogDive"));
    EXPECT_NE(Animator::stringToHash("Base Layer.SwimDrag"), Animator::stringToHash("SwimDrag"));
}

TEST_F(AnimatorTest, StartsInEachLayersFirstStateAtRest) {
    auto info = anim->currentStateInfo();
    EXPECT_TRUE(info.isName("Base Layer.Idle"));
    // isName takes either the full path or the state name alone.
    EXPECT_TRUE(info.isName("Idle"));
    EXPECT_FALSE(info.isName("Base Layer.Drag"));
    EXPECT_EQ(info.length, 2.0f);
    // Each layer keeps a current state of its own; without an argument the query is about layer 0.
    EXPECT_TRUE(anim->currentStateInfo(1).isName("UpperBody.Empty"));
    EXPECT_EQ(anim->layerCount(), 2);
}

struct ClockCase {
    const char* name;
    const char* state;
    float speed;
    float seconds;
    // Laps are counted, not wrapped: 2.5 s of the 2 s Idle gives 1.25, while the pose is that of
    // 0.25.
    float normalizedTime;
    float armX; // degrees
};

class AnimatorClockTest : public AnimatorTest, public ::testing::WithParamInterface<ClockCase> {};

// Runs real frames instead of calling advance, so this also covers the frame loop driving the
// animator. For IdleDoubleSpeed, 0.5 s at speed 2 is 1 s of clip time, half of Idle's 2 s, where
// the arm peaks at 90.
TEST_P(AnimatorClockTest, AdvancesByFrameTimeTimesSpeed) {
    const ClockCase& c = GetParam();
    anim->play(c.state);
    anim->setSpeed(c.speed);
    // Rounding keeps a float product just under a whole number from losing a frame. Zero seconds
    // runs no frame, so IdleStart sees the state just as play left it.
    int frames = static_cast<int>(std::lround(c.seconds * 60.0f));
    for (int i = 0; i < frames; ++i)
        eng::runFrame(ctx, 1.0f / 60.0f);
    auto info = anim->currentStateInfo();
    EXPECT_TRUE(info.isName(c.state));
    EXPECT_NEAR(info.normalizedTime, c.normalizedTime, 1e-3f);
    EXPECT_NEAR(armAngleX(), c.armX, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Clock, AnimatorClockTest,
                         ::testing::Values(ClockCase{"IdleStart", "Base Layer.Idle", 1, 0, 0, 0},
                                           ClockCase{"IdleQuarter", "Base Layer.Idle", 1, 0.5f, 0.25f, 45},
                                           ClockCase{"IdlePeak", "Base Layer.Idle", 1, 1.0f, 0.5f, 90},
                                           ClockCase{"IdleDoubleSpeed", "Base Layer.Idle", 2, 0.5f, 0.5f, 90},
                                           ClockCase{"IdleSecondLap", "Base Layer.Idle", 1, 2.5f, 1.25f, 45},
                                           ClockCase{"Stopped", "Base Layer.Idle", 0, 1.0f, 0, 0},
                                           ClockCase{"DragHolds", "Base Layer.Drag", 1, 0.75f, 0.75f, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, PlayAtNormalizedTimeAndNonLoopingHoldsLastPose) {
    // The layer is given as -1, so the hash of the full path has to be enough to find the state.
    anim->play(Animator::stringToHash("Base Layer.Idle"), -1, 0.5f);
    EXPECT_NEAR(armAngleX(), 90, 0.05f) << "posed at once";
    anim->play("Base Layer.Dive");
    anim->advance(3.0f);
    // Time goes on counting past the end of a clip that doesn't loop, to 3 lengths here, while the
    // pose stays on the last key.
    EXPECT_NEAR(anim->currentStateInfo().normalizedTime, 3.0f, kEps);
    EXPECT_NEAR(angleAbout(body->transform().localRotation(), {1, 0, 0}), 80, 0.05f);
    // Dive does not move the arm: it is back at its rest pose.
    EXPECT_NEAR(armAngleX(), 0, 0.05f);
    EXPECT_NEAR(glm::length(arm->transform().localPosition() - Vec3(0.3f, 0, 0)), 0, kEps);
}

TEST_F(AnimatorTest, CrossFadeBlendsOverAFractionOfTheCurrentLength) {
    anim->play("Base Layer.Idle", 0.5f);       // arm at 90
    // The fade length is a fraction of the state being left, not of the target: Drag's 1 s length
    // plays no part in it.
    anim->crossFade("Base Layer.Drag", 0.25f); // 0.25 x 2 s = 0.5 s
    EXPECT_TRUE(anim->isInTransition());
    anim->advance(0.25f);
    // Until the fade ends the old state remains the current one and the target is reported as the
    // next.
    EXPECT_TRUE(anim->currentStateInfo().isName("Base Layer.Idle"));
    EXPECT_TRUE(anim->nextStateInfo().isName("Base Layer.Drag"));
    EXPECT_NEAR(anim->transitionProgress(), 0.5f, kEps);
    // Idle has moved on to 0.625 of its loop (arm near 71 degrees); half way to Drag's 40.
    float idleArm = 90.0f - 90.0f * 0.125f / 0.5f; // not exact for a spline, so compare loosely
    EXPECT_NEAR(armAngleX(), (idleArm + 40.0f) / 2.0f, 6.0f);
    // Idle has no key for the body, so its side of the blend is the rest height 0.5, and half way
    // to 1 is 0.75.
    EXPECT_NEAR(body->transform().localPosition().y, 0.5f + 0.25f, kEps) << "body lifts half way to Drag's 1";
    anim->advance(0.25f);
    EXPECT_FALSE(anim->isInTransition());
    auto info = anim->currentStateInfo();
    EXPECT_TRUE(info.isName("Base Layer.Drag"));
    EXPECT_NEAR(info.normalizedTime, 0.5f, kEps) << "the target ran during the fade";
    EXPECT_NEAR(armAngleX(), 40, 0.05f);
    EXPECT_NEAR(body->transform().localPosition().y, 1.0f, kEps);
}

// Interrupting a fade makes its target, Dive, the current state, but the new fade starts from the
// blended pose on show. Starting from Dive's own pose would drop the body from 0.75 to its rest
// height 0.5 at once.
TEST_F(AnimatorTest, CrossFadeInterruptedFadesFromTheFrozenPose) {
    anim->play("Base Layer.Drag");
    anim->crossFade("Base Layer.Dive", 0.5f); // 0.5 s
    anim->advance(0.25f);
    float frozenY = body->transform().localPosition().y; // half way from Drag's 1 back to rest 0.5
    EXPECT_NEAR(frozenY, 0.75f, kEps);
    anim->crossFade("Base Layer.Drag", 0.5f); // Dive is 1 s long: 0.5 s
    EXPECT_TRUE(anim->currentStateInfo().isName("Base Layer.Dive"));
    // A step of zero time poses the figure at the very start of the new fade, where a jump would
    // show.
    anim->advance(0.0f);
    EXPECT_NEAR(body->transform().localPosition().y, frozenY, kEps) << "no jump";
    anim->advance(0.5f);
    EXPECT_TRUE(anim->currentStateInfo().isName("Base Layer.Drag"));
    EXPECT_NEAR(body->transform().localPosition().y, 1.0f, kEps);
}

// Cristo keys only the arm's rotation, so that alone is overridden: the arm's position and the
// whole body still come from the layers below.
TEST_F(AnimatorTest, UpperLayerOverridesOnlyItsParts) {
    anim->play("Base Layer.Drag");
    anim->play("UpperBody.Cristo");
    anim->advance(0.1f);
    EXPECT_NEAR(angleAbout(arm->transform().localRotation(), {0, 0, 1}), 90, 0.05f);
    EXPECT_NEAR(armAngleX(), 0, 0.05f);
    EXPECT_NEAR(body->transform().localPosition().y, 1.0f, kEps) << "the base layer still moves the body";
    EXPECT_NEAR(glm::length(arm->transform().localPosition() - Vec3(0.3f, 0, 0)), 0, kEps);
    // Empty has no keys, so fading to it hands the arm back to Drag's 40 degrees. The fade lasts
    // Cristo's full 1 s, which the next step covers exactly.
    anim->crossFade("UpperBody.Empty", 1.0f);
    anim->advance(1.0f);
    EXPECT_NEAR(armAngleX(), 40, 0.05f) << "with the override gone the base pose shows again";
}

TEST_F(AnimatorTest, UnknownStatesAndMissingPartsAreHarmless) {
    eng::ScopedLogCapture log;
    anim->play("Base Layer.NoSuchState");
    EXPECT_TRUE(log->contains("WARNING: Animator on Swimmer: no state with hash"));
    EXPECT_TRUE(anim->currentStateInfo().isName("Base Layer.Idle"));
    // This object has no Body or ArmL below it: the keys find nothing to move, yet the state and
    // its clock must work as usual.
    auto bare = root->scene().createObject("Bare")->addComponent<Animator>(figureController());
    bare->play("Base Layer.Drag");
    bare->advance(1.0f);
    EXPECT_TRUE(bare->currentStateInfo().isName("Base Layer.Drag"));
    // An animator without a controller has no states, and reports a full path hash of 0.
    auto none = root->scene().createObject("None")->addComponent<Animator>();
    none->play("Base Layer.Drag");
    none->advance(1.0f);
    EXPECT_EQ(none->currentStateInfo().fullPathHash, 0);
}

} // namespace
