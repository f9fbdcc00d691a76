/*
 * Checks which 2D collider lies under a point. A table of single shapes asks both the collider
 * itself and the world, which must agree. The other tests stack several colliders and check which
 * one the world picks, and how layers, switching off and destruction change the answer. Queries
 * follow directly on scene changes with no frame in between, so the world must answer from the
 * current state.
 */
#include "physics_test_support.h"

namespace {
using eng::BoxCollider2D;
using eng::CircleCollider2D;
using eng::Collider2D;
using eng::LayerMask;
using eng::Vec2;
using eng::Vec3;
using phys_test::PhysicsTest;

// The circle flag picks a circle of radius 1; otherwise the shape is a 2 x 1 box. Both are placed
// by pos, euler and scale before the query.
struct PointCase {
    const char* name;
    Vec3 pos, euler, scale;
    bool circle;
    Vec2 point;
    bool inside;
};

class Collider2DTest : public PhysicsTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(Collider2DTest, PointOnShape) {
    const PointCase& c = GetParam();
    auto* o = object("Button", c.pos, c.euler, c.scale);
    Collider2D* col;
    if (c.circle)
        col = o->addComponent<CircleCollider2D>(1.0f);
    else
        col = o->addComponent<BoxCollider2D>(Vec2(2, 1));
    EXPECT_EQ(col->overlapPoint(c.point), c.inside);
    // Comparing with col rather than with null also fails the test if the world answers some other
    // collider.
    EXPECT_EQ(world.overlapPoint(c.point) == col, c.inside);
}

// The unscaled box at (5, 5) spans x 4 to 6 and y 4.5 to 5.5, and its edge counts as inside. A box
// scaled to zero does not even contain its own centre. For the circle, an offset of (0.7, 0.7) is
// 0.99 from the centre and inside, while (0.8, 0.8) is 1.13 and outside. CircleScaled shows the
// radius growing by the larger scale, 2, so x = 1.9 is inside although x itself is unscaled.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Collider2DTest,
    ::testing::Values(PointCase{"BoxInside", {5, 5, 0}, {}, {1, 1, 1}, false, {5.9f, 5.4f}, true},
                      PointCase{"BoxEdge", {5, 5, 0}, {}, {1, 1, 1}, false, {6, 5.5f}, true},
                      PointCase{"BoxOutside", {5, 5, 0}, {}, {1, 1, 1}, false, {6.1f, 5}, false},
                      PointCase{"BoxDepthIgnored", {5, 5, 40}, {}, {1, 1, 1}, false, {5, 5}, true},
                      PointCase{"BoxScaled", {0, 0, 0}, {}, {3, 1, 1}, false, {2.9f, 0}, true},
                      // Turned 90 degrees about z the 2 x 1 box stands upright.
                      PointCase{"BoxTurnedUpright", {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, false, {0, 0.9f}, true},
                      PointCase{"BoxTurnedNarrow", {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, false, {0.9f, 0}, false},
                      PointCase{"ZeroScaleNothing", {0, 0, 0}, {}, {0, 0, 1}, false, {0, 0}, false},
                      PointCase{"CircleInside", {1, 1, 0}, {}, {1, 1, 1}, true, {1.7f, 1.7f}, true},
                      PointCase{"CircleCornerOutside", {1, 1, 0}, {}, {1, 1, 1}, true, {1.8f, 1.8f}, false},
                      PointCase{"CircleScaled", {0, 0, 0}, {}, {1, 2, 1}, true, {1.9f, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The smallest z is on top: Front at -1, then Mid at 2, then Back at 5, regardless of creation
// order.
TEST_F(PhysicsTest, OverlapPointAnswersTheTopMost) {
    auto* back = object("Back", {0, 0, 5})->addComponent<BoxCollider2D>(Vec2(10, 10));
    auto* front = object("Front", {0, 0, -1})->addComponent<BoxCollider2D>(Vec2(2, 2));
    auto* mid = object("Mid", {0, 0, 2})->addComponent<CircleCollider2D>(3.0f);
    EXPECT_EQ(world.overlapPoint({0, 0}), front);
    EXPECT_EQ(world.overlapPoint({2, 0}), mid);
    // (4, 4) is 5.66 from the centre, beyond Mid's radius 3 but within Back's half size 5.
    EXPECT_EQ(world.overlapPoint({4, 4}), back);
    EXPECT_EQ(world.overlapPoint({6, 0}), nullptr);
    EXPECT_EQ(world.overlapPointAll({0, 0}), (std::vector<Collider2D*>{front, mid, back}));

    front->setEnabled(false);
    EXPECT_EQ(world.overlapPoint({0, 0}), mid);
    mid->gameObject().setActive(false);
    EXPECT_EQ(world.overlapPoint({0, 0}), back);
}

// With equal z the collider added later wins.
TEST_F(PhysicsTest, OverlapPointTieGoesToTheLaterAndMaskFilters) {
    auto* first = object("First", {0, 0, 0})->addComponent<BoxCollider2D>(Vec2(2, 2));
    auto* second = object("Second", {0, 0, 0})->addComponent<BoxCollider2D>(Vec2(2, 2));
    EXPECT_EQ(world.overlapPoint({0, 0}), second);
    // The layer is read at query time, so a change after the collider was added still counts.
    second->gameObject().setLayer(LayerMask::nameToLayer("SwipeControl"));
    EXPECT_EQ(world.overlapPoint({0, 0}, LayerMask::getMask("SwipeControl")), second);
    EXPECT_EQ(world.overlapPoint({0, 0}, LayerMask::getMask("Default")), first);
    EXPECT_EQ(world.overlapPoint({0, 0}, LayerMask::getMask("UI")), nullptr);
    eng::destroy(&second->gameObject());
    EXPECT_EQ(world.overlapPoint({0, 0}), first);
}

} // namespace
