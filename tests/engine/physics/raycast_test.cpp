/*
 * Checks ray, sphere and penetration queries against 3D colliders, along with the layer names and
 * masks that filter them. A table fires single rays at one box and compares distance, normal and
 * point with values worked out by hand. The remaining tests cover spheres, the order of several
 * hits, filtering, parented colliders and overlaps. Most of them change the scene and query again
 * without running a frame, so an answer taken from stale transforms, layers or enabled states
 * would fail.
 */
#include <cmath>

#include "physics_test_support.h"

namespace {
using eng::BoxCollider;
using eng::LayerMask;
using eng::RaycastHit;
using eng::SphereCollider;
using eng::Vec3;
using phys_test::PhysicsTest;

// Absolute tolerance, in world units for distances and points.
constexpr float kEps = 1e-4f;

TEST(LayerMaskTest, NamesMasksAndUnknowns) {
    EXPECT_EQ(LayerMask::nameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::nameToLayer("Ground"), 8);
    EXPECT_EQ(LayerMask::nameToLayer("Solid"), 9);
    // -1 marks an unknown name, so it must not be used as a shift count; getMask below skips such
    // names instead.
    EXPECT_EQ(LayerMask::nameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(LayerMask::getMask("Ground", "Solid"), (1 << 8) | (1 << 9));
    // The unknown name adds no bit, leaving just Ground's bit 8.
    EXPECT_EQ(LayerMask::getMask("Ground", "NoSuchLayer"), 1 << 8);
    EXPECT_EQ(LayerMask::layerToName(9), "Solid");
    EXPECT_EQ(LayerMask::layerToName(40), "");
    // Layers must fit the 32 bits of a mask, so 31 is the last valid index and naming 32 is
    // refused.
    EXPECT_FALSE(LayerMask::setLayerName(32, "Far"));
    EXPECT_TRUE(LayerMask::setLayerName(20, "Spare"));
    EXPECT_EQ(LayerMask::nameToLayer("Spare"), 20);
    EXPECT_TRUE(LayerMask::contains(LayerMask::kEverything, 31));
    // Layer 2 is left out of the mask that raycasts use by default.
    EXPECT_FALSE(LayerMask::contains(LayerMask::kDefaultRaycastLayers, 2));
}

// boxSize holds full edge lengths before scaling. For misses, distance and normal are not checked,
// so those rows carry zeros.
struct RayCase {
    const char* name;
    Vec3 boxPos, boxEuler, boxScale, boxSize;
    Vec3 origin, dir;
    float maxDistance;
    bool hit;
    float distance;
    Vec3 normal;
};

class BoxRayTest : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(BoxRayTest, HitsAtTheExpectedFace) {
    const RayCase& c = GetParam();
    auto* o = object("Box", c.boxPos, c.boxEuler, c.boxScale);
    auto* box = o->addComponent<BoxCollider>(c.boxSize);
    RaycastHit hit;
    // An assertion rather than an expectation: after a wrong answer the fields of hit would have
    // no meaning for the checks below.
    ASSERT_EQ(world.raycast(c.origin, c.dir, hit, c.maxDistance), c.hit);
    if (!c.hit) return;
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.distance, c.distance, kEps);
    EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, kEps);
    // The direction is normalised because distance counts world units, not multiples of dir. With
    // dir (0, 0, 7) the hit is still at distance 4, at the point (0, 0, 4).
    Vec3 expected = c.origin + glm::normalize(c.dir) * c.distance;
    EXPECT_NEAR(glm::length(hit.point - expected), 0.0f, kEps);
}

// Half the diagonal of a 2 x 2 square, about 1.414: how far the box reaches along x once it is
// turned 45 degrees about y.
const float kS2 = std::sqrt(2.0f);
// The plain box at z = 5 has its near face at z = 4, so a limit of 3.99 misses and a limit of
// exactly 4 hits. Rays that start inside a box, or have no direction, hit nothing. On the diamond
// the near face lies at 5 - (1.414 - |x|): about 4.09 for x = -0.5 and 4.79 for x = 1.2. On the
// ramp the half thickness 0.1 measures 0.1 / cos 30 = 0.115 straight up, so the ray from y = 5
// travels about 4.88.
INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxRayTest,
    ::testing::Values(
        RayCase{"StraightOn",
                {0, 0, 5},
                {},
                {1, 1, 1},
                {2, 2, 2},
                {0, 0, 0},
                {0, 0, 1},
                100,
                true,
                4,
                {0, 0, -1}},
        RayCase{"UnnormalisedDirection",
                {0, 0, 5},
                {},
                {1, 1, 1},
                {2, 2, 2},
                {0, 0, 0},
                {0, 0, 7},
                100,
                true,
                4,
                {0, 0, -1}},
        RayCase{"FromAboveDown",
                {0, 0, 0},
                {},
                {1, 1, 1},
                {4, 1, 4},
                {1, 10, 1},
                {0, -1, 0},
                100,
                true,
                9.5f,
                {0, 1, 0}},
        RayCase{"ShortOfMaxDistance",
                {0, 0, 5},
                {},
                {1, 1, 1},
                {2, 2, 2},
                {0, 0, 0},
                {0, 0, 1},
                3.99f,
                false,
                0,
                {}},
        RayCase{"ExactlyAtMaxDistance",
                {0, 0, 5},
                {},
                {1, 1, 1},
                {2, 2, 2},
                {0, 0, 0},
                {0, 0, 1},
                4,
                true,
                4,
                {0, 0, -1}},
        RayCase{"PassesBeside", {3, 0, 5}, {}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}, {0, 0, 1}, 100, false, 0, {}},
        RayCase{"PointsAway", {0, 0, 5}, {}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}, {0, 0, -1}, 100, false, 0, {}},
        RayCase{"StartsInside", {0, 0, 0}, {}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}, {0, 0, 1}, 100, false, 0, {}},
        RayCase{
            "ZeroDirection", {0, 0, 5}, {}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}, {0, 0, 0}, 100, false, 0, {}},
        // A scaled box: 2 x 2 x 2 scaled by 3 along z reaches from z = 2 to 8.
        RayCase{"ScaledAlongRay",
                {0, 0, 5},
                {},
                {1, 1, 3},
                {2, 2, 2},
                {0, 0, 0},
                {0, 0, 1},
                100,
                true,
                2,
                {0, 0, -1}},
        // Scaled across the ray: x half extent becomes 3, so x = 2.5 is inside its shadow.
        RayCase{"ScaledAcrossRay",
                {0, 0, 5},
                {},
                {3, 1, 1},
                {2, 2, 2},
                {2.5f, 0, 0},
                {0, 0, 1},
                100,
                true,
                4,
                {0, 0, -1}},
        // Rotated 45 degrees about y the box is a diamond |x| + |z - 5| <= sqrt(2) seen from above.
        RayCase{"RotatedLeftFace",
                {0, 0, 5},
                {0, 45, 0},
                {1, 1, 1},
                {2, 2, 2},
                {-0.5f, 0, 0},
                {0, 0, 1},
                100,
                true,
                5 - (kS2 - 0.5f),
                {-1 / kS2, 0, -1 / kS2}},
        // Rotated 45 degrees: x = 1.2 misses the unrotated box's shadow but hits the diamond.
        RayCase{"RotatedWiderShadow",
                {0, 0, 5},
                {0, 45, 0},
                {1, 1, 1},
                {2, 2, 2},
                {1.2f, 0, 0},
                {0, 0, 1},
                100,
                true,
                5 - (kS2 - 1.2f),
                {1 / kS2, 0, -1 / kS2}},
        // A ramp: tilted 30 degrees about x, hit from above on its top face.
        RayCase{"TiltedTopFace",
                {0, 0, 0},
                {-30, 0, 0},
                {1, 1, 1},
                {2, 0.2f, 10},
                {0, 5, 0},
                {0, -1, 0},
                100,
                true,
                5 - 0.1f / std::cos(30 * eng::kDeg2Rad),
                eng::euler(-30, 0, 0) * Vec3(0, 1, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

// A sphere stays a sphere under uneven scale: the largest axis, 2, applies in every direction. The
// radius is thus 2 along z as well, although z itself is not scaled.
TEST_F(PhysicsTest, SphereRayHitsAtSurfaceAndScalesByLargestAxis) {
    auto* o = object("Ball", {0, 0, 10}, {}, {1, 2, 1});
    auto* s = o->addComponent<SphereCollider>(1.0f);
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, s);
    EXPECT_NEAR(hit.distance, 8.0f, kEps); // radius 1 x largest scale 2
    EXPECT_NEAR(glm::length(hit.normal - Vec3(0, 0, -1)), 0, kEps);
    EXPECT_FALSE(world.raycast({0, 0, 10}, {0, 0, 1}, hit)) << "starts inside";
    // The ray passes 2.1 above the centre, just outside the radius of 2.
    EXPECT_FALSE(world.raycast({0, 2.1f, 0}, {0, 0, 1}, hit)) << "passes above";
    s->setCenter({0, 1, 0}); // local offset, scaled to 2 units up
    // The centre now lies at (0, 2, 10), so a ray at y = 2 goes straight through it and again
    // meets the surface at z = 8.
    ASSERT_TRUE(world.raycast({0, 2, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 8.0f, kEps);
}

// The objects are created far, near, mid, so neither creation order nor its reverse gives the
// expected result; only sorting by distance does.
TEST_F(PhysicsTest, NearestOfSeveralAndRaycastAllInOrder) {
    auto* far = object("Far", {0, 0, 20})->addComponent<BoxCollider>(Vec3(2));
    auto* near = object("Near", {0, 0, 5})->addComponent<SphereCollider>(1.0f);
    auto* mid = object("Mid", {0, 0, 10})->addComponent<BoxCollider>(Vec3(2));
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, near);
    auto all = world.raycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, near);
    EXPECT_EQ(all[1].collider, mid);
    EXPECT_EQ(all[2].collider, far);
    // The surfaces are met at 4, 9 and 19, so a limit of 12 keeps the first two.
    EXPECT_EQ(world.raycastAll({0, 0, 0}, {0, 0, 1}, 12.0f).size(), 2u);
}

// Ramp stands in front of Rock on the same ray. Whenever a filter drops Ramp, the ray must go on
// to Rock behind it rather than report a miss.
TEST_F(PhysicsTest, MaskTriggersDisabledAndInactiveAreFiltered) {
    auto* groundObj = object("Ramp", {0, 0, 5}, {}, Vec3(1), "Ground");
    auto* ground = groundObj->addComponent<BoxCollider>(Vec3(2));
    auto* solidObj = object("Rock", {0, 0, 10}, {}, Vec3(1), "Solid");
    auto* solid = solidObj->addComponent<BoxCollider>(Vec3(2));
    const Vec3 o(0, 0, 0), fwd(0, 0, 1);
    RaycastHit hit;

    ASSERT_TRUE(world.raycast(o, fwd, hit, 100, LayerMask::getMask("Solid")));
    EXPECT_EQ(hit.collider, solid);
    ASSERT_TRUE(world.raycast(o, fwd, hit, 100, LayerMask::getMask("Ground", "Solid")));
    EXPECT_EQ(hit.collider, ground);
    // Neither object is on the Player layer, so nothing is left to hit.
    EXPECT_FALSE(world.raycast(o, fwd, hit, 100, LayerMask::getMask("Player")));

    ground->setIsTrigger(true);
    ASSERT_TRUE(world.raycast(o, fwd, hit, 100, LayerMask::kEverything, eng::QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider, solid);
    ASSERT_TRUE(world.raycast(o, fwd, hit, 100, LayerMask::kEverything));
    EXPECT_EQ(hit.collider, ground) << "triggers are hit unless asked not to";

    // From here on Ramp is out for good, and Rock alone decides whether the ray hits.
    ground->setEnabled(false);
    ASSERT_TRUE(world.raycast(o, fwd, hit));
    EXPECT_EQ(hit.collider, solid);
    solidObj->setActive(false);
    EXPECT_FALSE(world.raycast(o, fwd, hit));
    // Activating the object again is enough to bring its collider back into queries.
    solidObj->setActive(true);
    EXPECT_TRUE(world.raycast(o, fwd, hit));

    solidObj->setLayer(LayerMask::nameToLayer("Ignore Raycast"));
    EXPECT_FALSE(world.raycast(o, fwd, hit)) << "the default mask leaves out Ignore Raycast";
    eng::destroy(solidObj);
    // Layer 0 is in the default mask, so the miss below can no longer come from the layer and must
    // come from the destruction.
    solidObj->setLayer(0);
    EXPECT_FALSE(world.raycast(o, fwd, hit)) << "a destroyed object is gone at once";
}

// The child's offset (0, 0, 1) is doubled by the parent's scale and turned onto +x, giving (2, 0,
// 0) from the parent at x = 10.
TEST_F(PhysicsTest, ColliderFollowsItsParentTransform) {
    auto* parent = object("Parent", {10, 0, 0}, {0, 90, 0}, {2, 2, 2});
    auto* child = ctx.scene().createObject("Child", &parent->transform());
    child->transform().setLocalPosition({0, 0, 1}); // world (12, 0, 0) after the turn and scale
    auto* box = child->addComponent<BoxCollider>(Vec3(1));
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({12, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, box);
    // The box's top is at y = 1, so the ray from y = 5 travels 4.
    EXPECT_NEAR(hit.distance, 4.0f, kEps); // half height 0.5 x 2
    // Moving just the parent takes the child to (2, 0, 0), so the ray at x = 12 finds nothing.
    parent->transform().setPosition({0, 0, 0});
    EXPECT_FALSE(world.raycast({12, 5, 0}, {0, -1, 0}, hit));
}

TEST_F(PhysicsTest, OverlapSphereAndPenetration) {
    auto* rock = object("Rock", {0, 0, 0}, {}, Vec3(1), "Solid")->addComponent<BoxCollider>(Vec3(2));
    auto* ball = object("Ball", {3, 0, 0}, {}, Vec3(1), "Solid")->addComponent<SphereCollider>(0.5f);
    auto* trig =
        object("Zone", {0, 0, 3}, {}, Vec3(1), "Solid")->addComponent<BoxCollider>(Vec3(2), Vec3(0), true);
    // Rock's face at x = 1 is 0.6 away, within 0.7. Ball's surface at x = 2.5 is 0.9 away and
    // stays out.
    auto found = world.overlapSphere({1.6f, 0, 0}, 0.7f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], rock);
    // The nearest points are 1 away on Rock, about 0.91 on Ball and about 1.41 on Zone, all within
    // 1.5.
    found = world.overlapSphere({2, 0, 1}, 1.5f, LayerMask::getMask("Solid"));
    EXPECT_EQ(found.size(), 3u);
    found = world.overlapSphere({2, 0, 1}, 1.5f, LayerMask::getMask("Solid"), eng::QueryTriggers::Ignore);
    // The exact vector also fixes the order, here that of creation.
    EXPECT_EQ(found, (std::vector<eng::Collider*>{rock, ball}));
    EXPECT_TRUE(world.overlapSphere({2, 0, 1}, 1.5f, LayerMask::getMask("Ground")).empty());

    // A sphere sunk 0.2 into the box's +x face is pushed out along +x by 0.2.
    auto* body = object("Body", {1.3f, 0, 0})->addComponent<SphereCollider>(0.5f);
    Vec3 dir;
    float dist;
    // The direction is the way the first collider must move to leave the second. Body's left side
    // is at 1.3 - 0.5 = 0.8 and Rock's face at 1, hence 0.2.
    ASSERT_TRUE(eng::PhysicsWorld::computePenetration(*body, *rock, dir, dist));
    EXPECT_NEAR(glm::length(dir - Vec3(1, 0, 0)), 0, kEps);
    EXPECT_NEAR(dist, 0.2f, kEps);
    // Swapping the arguments turns the direction round, since now Rock is the one to move.
    ASSERT_TRUE(eng::PhysicsWorld::computePenetration(*rock, *body, dir, dist));
    EXPECT_NEAR(glm::length(dir - Vec3(-1, 0, 0)), 0, kEps);
    // Body now begins at x = 1.5, half a unit clear of Rock, so there is no penetration to report.
    body->transform().setPosition({2, 0, 0});
    EXPECT_FALSE(eng::PhysicsWorld::computePenetration(*body, *rock, dir, dist));
    (void)trig;
}

} // namespace
