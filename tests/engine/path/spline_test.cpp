/*
 * Checks curves through given points, and the follower component that carries an object along one.
 * The curve tests ask for positions and directions at a fraction from 0 to 1 and compare them with
 * points worked out by hand. The follower tests build a small scene: one object holds the curve,
 * another holds a follower that refers to it, is placed by percent and then moved by a distance. A
 * Context is made before the first scene() call in each of those tests and lives until the test
 * ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/frame_loop.h"
#include "engine/core/context.h"
#include "engine/path/spline.h"

using namespace eng;

namespace {

// Compares each axis on its own, so a failure names the axis that is off.
void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

} // namespace

TEST(Spline, PassesThroughEveryAuthoredPointAndMeasuresItsLength) {
    Spline straight({{0, 0, 0}, {0, 0, 10}, {0, 0, 30}});
    EXPECT_NEAR(straight.length(), 30.0f, 1e-3f);
    expectNear(straight.evaluate(0), {0, 0, 0});
    expectNear(straight.evaluate(1), {0, 0, 30});
    // Half of the length 30 is z = 15; halving by point index would give the middle point, z = 10.
    // The tolerance is wider here than at the ends.
    expectNear(straight.evaluate(0.5), {0, 0, 15}, 5e-3f); // by length, not by point index
    expectNear(straight.direction(0.3), {0, 0, 1});

    Spline bend({{0, 0, 0}, {2, 0, 10}, {-2, 0, 20}, {0, 0, 30}});
    // The end points are 30 apart in a straight line, so a curve that swings aside must be longer.
    EXPECT_GT(bend.length(), 30.0f);
    // Every authored point lies on the curve at its own distance.
    for (const Vec3& p : bend.points()) {
        float best = 1e9f;
        // The 2001 samples lie roughly 0.016 apart on a curve a little over 31 long, so the
        // nearest one is well within the 0.02 allowed below.
        for (int i = 0; i <= 2000; ++i)
            best = std::min(best, glm::length(bend.evaluate(i / 2000.0) - p));
        EXPECT_LT(best, 0.02f);
    }
}

// An empty curve answers the origin and length 0. A single point is the answer for any fraction,
// with +z as its direction. Fractions outside 0 to 1 are held to the ends.
TEST(Spline, DegenerateCurvesAnswerSafely) {
    Spline none;
    expectNear(none.evaluate(0.5), {0, 0, 0});
    EXPECT_EQ(none.length(), 0.0f);
    Spline one({{1, 2, 3}});
    expectNear(one.evaluate(0.7), {1, 2, 3});
    expectNear(one.direction(0.7), {0, 0, 1});
    Spline straight({{0, 0, 0}, {0, 0, 10}});
    expectNear(straight.evaluate(-3), {0, 0, 0});
    expectNear(straight.evaluate(7), {0, 0, 10});
}

// The move is a distance along the path, not a percent, and expectMoving is what move() should
// return.
struct FollowerCase {
    const char* name;
    SplineFollower::Wrap wrap;
    float move;
    float expectZ;
    bool expectMoving;
};

class SplineFollowerTest : public ::testing::TestWithParam<FollowerCase> {};

TEST_P(SplineFollowerTest, AdvancesByDistanceAndHandlesTheEnd) {
    const FollowerCase& c = GetParam();
    Context ctx;
    GameObject* pathObj = scene().createObject("Path");
    auto* computer = pathObj->addComponent<SplineComputer>();
    computer->spline.setPoints({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
    GameObject* boat = scene().createObject("Boat");
    auto* follower = boat->addComponent<SplineFollower>();
    follower->computer = Ref<SplineComputer>(computer);
    follower->wrap = c.wrap;
    follower->offset = {0, -0.2f, 0};
    // A quarter of the 20 unit path is z = 5, the start of each case; the offset lowers the boat
    // by 0.2.
    follower->setPercent(0.25);
    expectNear(boat->transform().position(), {0, -0.2f, 5});
    EXPECT_EQ(follower->move(c.move), c.expectMoving);
    EXPECT_NEAR(boat->transform().position().z, c.expectZ, 1e-3f);
    // Facing along the way it travels.
    EXPECT_NEAR(std::fabs(boat->transform().forward().z), 1.0f, 1e-3f);
}

// From z = 5: 3 more gives 8; 40 more overshoots and stops at 20, reporting false; 20 more reaches
// 25, which loops to 5 or bounces back to 15.
INSTANTIATE_TEST_SUITE_P(Ends, SplineFollowerTest,
                         ::testing::Values(FollowerCase{"inside", SplineFollower::Wrap::Clamp, 3, 8, true},
                                           FollowerCase{"clamp", SplineFollower::Wrap::Clamp, 40, 20, false},
                                           FollowerCase{"loop", SplineFollower::Wrap::Loop, 20, 5, true},
                                           FollowerCase{"pingpong", SplineFollower::Wrap::PingPong, 20, 15,
                                                        true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SplineFollower, LocalPathMovesWithItsObject) {
    Context ctx;
    GameObject* pathObj = scene().createObject("Path");
    pathObj->transform().setPosition({3, 0, 100});
    auto* computer = pathObj->addComponent<SplineComputer>();
    computer->localSpace = true;
    computer->spline.setPoints({{0, 0, 0}, {0, 0, 10}});
    GameObject* obj = scene().createObject("Rider");
    auto* follower = obj->addComponent<SplineFollower>();
    follower->computer = Ref<SplineComputer>(computer);
    follower->setPercent(0);
    // The local point (0, 0, 4) is shifted by the path object's position (3, 0, 100), giving z =
    // 104.
    EXPECT_TRUE(follower->move(4));
    expectNear(obj->transform().position(), {3, 0, 104});
}
