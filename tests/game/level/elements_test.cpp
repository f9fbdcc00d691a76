// Level elements: rocking and still hazards, breaking, the swimmer, the riser, the splash,
// particles fired by an element, the dispenser and the behaviour values.
#include <cmath>

#include "course_world.h"
#include "engine/destruct/breakable_part.h"
#include "fx/clAutoDestructParticleSystem.h"
#include "level/clDispenser.h"
#include "level/clHazard.h"
#include "level/clItem.h"
#include "level/clProp.h"

namespace {

constexpr std::int32_t kItem = clGameDefs::cGAME_ELEMENT_ITEM;
constexpr std::int32_t kHazard = clGameDefs::cGAME_ELEMENT_HAZARD;
constexpr std::int32_t kProp = clGameDefs::cGAME_ELEMENT_PROP;

using Elements = CourseWorld;

// The parameter is the hazard id passed to place().
class RockingHazard : public CourseWorld, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(RockingHazard, TiltComponentsAreReplacedWhileYawSurvives) {
    const eng::Vec3 levelRotation(20, 90, 10);
    eng::GameObject* h = place(kHazard, GetParam(), eng::Vec3(0, 0, 30), levelRotation);
    const eng::Quat given = eng::euler(levelRotation);
    frame();
    // After one frame the phase is 1/60 * 0.4 * 12.566371 = 0.0838 radians, so s is about 0.0837
    // and the expected x is about 0.00084.
    const float s = std::sin(dt * 0.4f * 12.566371f);
    const eng::Quat q = h->transform().localRotation();
    EXPECT_FLOAT_EQ(q.x, 0.01f * s);
    EXPECT_FLOAT_EQ(q.z, 0.005f * s);
    // Only x and z are overwritten. Because y and w must still match the level rotation, the
    // quaternion is not normalised again afterwards, and the test compares raw components instead
    // of angles.
    EXPECT_FLOAT_EQ(q.y, given.y);
    EXPECT_FLOAT_EQ(q.w, given.w);
    // One period (1.25 s, 75 frames) in, the tilt is gone again.
    frames(74);
    // The phase is now 1.25 * 0.4 * 12.566371 = 6.283 radians, a full turn. The time is a sum of
    // 75 float steps, hence the tolerances.
    const auto* rocking = h->getComponent<clHazardRocking>();
    EXPECT_NEAR(rocking->pTime, 1.25f, 1e-4f);
    EXPECT_NEAR(h->transform().localRotation().x, 0.0f, 1e-5f);
    EXPECT_NEAR(h->transform().localRotation().z, 0.0f, 1e-5f);
}

// These four ids and the ten in StillHazardsNeverMoveAfterTheirStartValues together cover 0 to 13,
// so a hazard that starts or stops rocking has to change lists.
INSTANTIATE_TEST_SUITE_P(Course, RockingHazard, ::testing::Values(0, 6, 7, 8));

TEST_F(Elements, StillHazardsNeverMoveAfterTheirStartValues) {
    for (std::int32_t id : {1, 2, 3, 4, 5, 9, 10, 11, 12, 13}) {
        SCOPED_TRACE(id);
        eng::GameObject* h = place(kHazard, id, eng::Vec3(1, 0, 20 + id), eng::Vec3(0, 30, 0));
        // Read after place(), so the start values are already applied and any later difference is
        // movement of the hazard's own.
        const eng::Quat q = h->transform().rotation();
        frames(20);
        EXPECT_EQ(h->transform().position(), eng::Vec3(1, 0, 20 + id));
        EXPECT_EQ(h->transform().rotation(), q);
        EXPECT_TRUE(h->getComponent<clHazard>()->pEnabled);
    }
}

TEST_F(Elements, TheFirstBuoyPutsItsMeshBackWhenReused) {
    eng::GameObject* h = place(kHazard, 0);
    auto* buoy = h->getComponent<clHazard_00>();
    buoy->pMesh->setLocalPosition(eng::Vec3(0, 2, 0));
    // Deactivating the element makes it available again, so the next place() of the same type and
    // id hands back this instance. That is why the old buoy pointer can be used to check the
    // reset.
    h->setActive(false);
    place(kHazard, 0);
    EXPECT_EQ(buoy->pMesh->localPosition(), eng::Vec3(0));
}

TEST_F(Elements, ShatterBreaksEveryPartAndIgnoresAHazardWithoutParts) {
    eng::GameObject* barrel = place(kHazard, 6);
    auto* hazard = barrel->getComponent<clHazard>();
    ASSERT_FALSE(hazard->pBreakableParts.empty());
    hazard->mShatter();
    for (const auto& part : hazard->pBreakableParts)
        EXPECT_TRUE(part->isBroken());
    EXPECT_EQ(barrel->transform().position(), eng::Vec3(0, 0, 10)) << "the hazard itself stays";
    // One splash on the water where it burst; a broken hazard bursts no more.
    eng::Transform* splashes = clGameRefs::pPlayfield->mGetParentFolder(clGameDefs::cGAME_ELEMENT_PARTICLE);
    // The count is asserted before child(0) is read. It also serves as the baseline for the second
    // mShatter(), which must leave it at one.
    ASSERT_EQ(splashes->childCount(), 1);
    EXPECT_EQ(splashes->child(0)->gameObject().name(), "HazardSplash");
    EXPECT_EQ(splashes->child(0)->position(), eng::Vec3(0, 0, 10));
    hazard->mShatter();
    EXPECT_EQ(splashes->childCount(), 1);

    eng::GameObject* rock = place(kHazard, 1);
    auto* bare = rock->getComponent<clHazard>();
    // The list is copied before it is cleared: the hazard then sees no parts, while the test can
    // still ask the real ones whether they broke.
    const auto parts = bare->pBreakableParts;
    bare->pBreakableParts.clear();
    const int children = rock->transform().childCount();
    bare->mShatter();
    frame();
    for (const auto& part : parts)
        EXPECT_FALSE(part->isBroken());
    EXPECT_EQ(rock->transform().childCount(), children);
}

TEST_F(Elements, ASwimmerDivesOffItsFloatWhenHit) {
    eng::GameObject* obj = place(kItem, 1);
    auto* swimmer = obj->getComponent<clItem_01>();
    // The hit needs the animator, the float and the meshes, so a prefab lacking one of them stops
    // the test here instead of failing later in a confusing way.
    ASSERT_TRUE(swimmer->pAnimator && swimmer->pFloater && swimmer->pMeshes);
    EXPECT_TRUE(swimmer->pAnimator->currentStateInfo().isName("Base Layer.StandIdle"));
    swimmer->mHitByPlayer();
    EXPECT_TRUE(swimmer->pAnimator->currentStateInfo().isName("Base Layer.FrogDive"));
    EXPECT_EQ(swimmer->pMeshes->localScale(), eng::Vec3(1.2f));
    EXPECT_FALSE(swimmer->pFloater->gameObject().activeSelf());
    // Handed out again, the float comes back.
    obj->setActive(false);
    place(kItem, 1);
    EXPECT_TRUE(swimmer->pFloater->gameObject().activeSelf());
}

TEST_F(Elements, ASwimmerWithoutItsFloatIgnoresTheHit) {
    auto* swimmer = place(kItem, 1)->getComponent<clItem_01>();
    // The raw pointer is kept because the reference is emptied on the next line, and the float
    // itself must be checked at the end.
    eng::Transform* floater = swimmer->pFloater.get();
    swimmer->pFloater = clTransformRef();
    // One empty reference cancels the whole reaction: animation state, mesh scale and float all
    // stay as they were, with no half-finished dive.
    swimmer->mHitByPlayer();
    EXPECT_TRUE(swimmer->pAnimator->currentStateInfo().isName("Base Layer.StandIdle"));
    EXPECT_EQ(swimmer->pMeshes->localScale(), eng::Vec3(1));
    EXPECT_TRUE(floater->gameObject().activeSelf());
}

TEST_F(Elements, TheRiserIgnoresTheLevelRotationAndSwitchesItsColliderOnHalfWayUp) {
    eng::GameObject* obj = place(kItem, 2, eng::Vec3(0, 0, 30), eng::Vec3(0, 90, 15));
    auto* riser = obj->getComponent<clItem_02>();
    EXPECT_EQ(obj->transform().rotation(), eng::Quat(1, 0, 0, 0));
    EXPECT_FALSE(riser->pCollider->enabled());
    EXPECT_EQ(riser->pAngle, 0.0f);
    for (int f = 1; f <= 20; ++f) {
        frame();
        // Half way means 4 * pTime > 0.5, that is pTime past 0.125 s. The test reads the riser's
        // own clock, so it holds on every frame without fixing a frame number.
        const bool pastHalf = 4.0f * riser->pMove.pTime > 0.5f;
        EXPECT_EQ(riser->pCollider->enabled(), pastHalf) << "frame " << f;
    }
    EXPECT_FALSE(riser->pMove.pEnabled);
    EXPECT_FLOAT_EQ(riser->pMesh->localPosition().y, 0.25f);
    // The spin counts all 20 frames, 180 * 20 / 60 = 60 degrees, although the rise has already
    // ended by then.
    EXPECT_NEAR(riser->pAngle, 180.0f * 20 * dt, 1e-3f);
}

TEST_F(Elements, TheSplashGrowsToItsFullSizeAndRests) {
    eng::GameObject* obj = place(kProp, 3, eng::Vec3(1, 0.1f, 380));
    EXPECT_EQ(obj->transform().localScale(), eng::Vec3(0));
    // Seven frames are about 0.117 s; six would land right on 0.1 s, where float rounding decides
    // the outcome.
    frames(7); // past 0.1 s
    EXPECT_EQ(obj->transform().localScale(), eng::Vec3(0.16f, 0.2f, 0.16f));
    auto* splash = obj->getComponent<clProp_03>();
    EXPECT_FALSE(splash->pEnabled);
    // A disabled splash must also stop its clock, so the time is remembered and compared after
    // five more frames.
    const float time = splash->pTime;
    frames(5);
    EXPECT_EQ(splash->pTime, time);
}

TEST_F(Elements, ALocalParticleWithoutAnAnchorStaysAtTheSceneRoot) {
    auto* buoy = place(kHazard, 0)->getComponent<clMonoBase>();
    // The case depends on the buoy having no particle anchor of its own; with one, the particle
    // would become its child.
    ASSERT_FALSE(buoy->pParticles);
    const std::size_t before = ctx.scene().roots().size();
    buoy->mFireParticle("DiveSplash", eng::Vec3(3, 3, 3), true);
    const auto roots = ctx.scene().roots();
    ASSERT_EQ(roots.size(), before + 1);
    EXPECT_EQ(roots.back()->name(), "DiveSplash");
    // The requested offset (3, 3, 3) is not applied when there is no anchor to measure it from.
    EXPECT_EQ(roots.back()->transform().position(), eng::Vec3(0));
}

TEST_F(Elements, AWorldParticleGoesToThePlayfieldAndLocalOnesCanBeKilled) {
    auto* buoy = place(kHazard, 0)->getComponent<clMonoBase>();
    buoy->mFireParticle("PlayerHit", eng::Vec3(1, 2, 3), false);
    eng::Transform* folder = clGameRefs::pPlayfield->mGetParentFolder(clGameDefs::cGAME_ELEMENT_PARTICLE);
    ASSERT_EQ(folder->childCount(), 1);
    EXPECT_EQ(folder->child(0)->position(), eng::Vec3(1, 2, 3));
    // An unknown name and an empty name both add nothing, so the count stays at one.
    buoy->mFireParticle("Nothing", eng::Vec3(0), false);
    buoy->mFireParticle("", eng::Vec3(0), false);
    EXPECT_EQ(folder->childCount(), 1);

    // The buoy has no anchor, so one is made by hand. From here on, local particles become its
    // children and their positions are relative to it.
    eng::GameObject& anchor = *ctx.scene().createObject("Particles", &buoy->transform());
    buoy->pParticles = clTransformRef(anchor);
    buoy->mFireParticle("DiveSplash", eng::Vec3(0, 1, 0), true);
    buoy->mFireParticle("PlayerHit", eng::Vec3(0, 1, 0), true);
    ASSERT_EQ(anchor.transform().childCount(), 2);
    EXPECT_EQ(anchor.transform().child(0)->localPosition(), eng::Vec3(0, 1, 0));
    auto* fx = anchor.transform().child(0)->gameObject().getComponent<clAutoDestructParticleSystem>();
    // With false the effect is only tagged and remains in the scene, so fx can still be read. With
    // true, as below, the children are gone after the next frame.
    buoy->mKillParticle("DiveSplash", false);
    EXPECT_TRUE(fx->particles[0].taggedForDestruction) << "left to die out";
    buoy->mKillAllParticles(true);
    frame();
    EXPECT_EQ(anchor.transform().childCount(), 0);
}

TEST_F(Elements, TheDispenserDropsFiveGoalItemsEachTimeItIsEnabled) {
    eng::GameObject* obj = ctx.scene().createObject("Dispenser");
    auto* dispenser = obj->addComponent<clDispenser>();
    frames(2);
    ASSERT_EQ(assets().pItems.size(), 5u);
    // The expected z values are 100, 150, 200, 250 and 300.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(assets().pItems[static_cast<std::size_t>(k)].pTransform->position(),
                  eng::Vec3(0, 0.33f, 100 + 50 * k));
    frame();
    EXPECT_EQ(assets().pItems.size(), 5u);
    // The extra frame above added nothing, so it is this call that starts another round: five new
    // items join the first five.
    dispenser->mEnabled(true);
    frame();
    EXPECT_EQ(assets().pItems.size(), 10u);
}

TEST_F(Elements, WarmUpDeactivatesOnceUntilTheTitleIsDone) {
    auto* buoy = place(kHazard, 0)->getComponent<clMonoBase>();
    // The flag is static and shared by all clMonoBase objects, so the test sets it instead of
    // relying on what ran before.
    clMonoBase::pWarmUpDone = false;
    buoy->mWarmUp();
    EXPECT_TRUE(buoy->pWarmUp);
    EXPECT_FALSE(buoy->gameObject().activeSelf());
    buoy->gameObject().setActive(true);
    // pWarmUp is already set on this object, so the second call must leave it active.
    buoy->mWarmUp();
    EXPECT_TRUE(buoy->gameObject().activeSelf());
}

// Behaviours can come from plain integers, so the numbering matters: V is 22, X follows directly
// as 23 and Z is 25. Adding a W would shift the last three.
TEST(Behaviour, TheLettersSkipW) {
    EXPECT_EQ(static_cast<clMonoBase::enBehavior>(23), clMonoBase::enBehavior::X);
    EXPECT_EQ(static_cast<int>(clMonoBase::enBehavior::V), 22);
    EXPECT_EQ(static_cast<int>(clMonoBase::enBehavior::Z), 25);
}

} // namespace
