/*
 * Builds a small scene in a fresh context for each test and checks the scene helpers against it:
 * raycasts by layer and distance, layer changes down a hierarchy, camera visibility, and effects
 * spawned under a parent. Most checks read the result straight after the call. Only the raycast
 * test runs frames, because it also waits for a timed object to disappear.
 */
#include <gtest/gtest.h>

#include "engine/app/frame_loop.h"
#include "engine/core/context.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "util/clAuxFunctions.h"
#include "util/clSceneTools.h"

namespace {

TEST(AuxSceneHelpers, RaycastHitsOnlyTheMaskWithinTheDistance) {
    eng::Context ctx;
    auto* wall = ctx.scene().createObject("Wall");
    wall->setLayer(eng::LayerMask::nameToLayer("Solid"));
    wall->transform().setPosition({0, 0, 5});
    wall->addComponent<eng::BoxCollider>();
    const auto solid = eng::LayerMask::getMask("Solid");
    const auto ground = eng::LayerMask::getMask("Ground");
    // The wall is centred 5 units along the ray, so a reach of 10 hits it and a reach of 4 stops
    // short. The third cast has the reach but asks for another layer.
    EXPECT_TRUE(clAuxFunctions::mRaycast({0, 0, 0}, 10, {0, 0, 1}, solid, true));
    EXPECT_FALSE(clAuxFunctions::mRaycast({0, 0, 0}, 4, {0, 0, 1}, solid, false));
    EXPECT_FALSE(clAuxFunctions::mRaycast({0, 0, 0}, 10, {0, 0, 1}, ground, false));
    eng::runFrame(ctx, 0.2f);
    eng::runFrame(ctx, 0.01f);
    EXPECT_EQ(ctx.scene().find("DebugRay"), nullptr) << "the debug line is short-lived";
}

TEST(AuxSceneHelpers, LayerGoesToEveryDescendantIncludingInactive) {
    eng::Context ctx;
    auto* root = ctx.scene().createObject("Root");
    auto* child = ctx.scene().createObject("Child", &root->transform());
    auto* grandchild = ctx.scene().createObject("Grandchild", &child->transform());
    // With the child switched off the grandchild is inactive in the hierarchy too, so a walk that
    // skipped inactive objects would miss both.
    child->setActive(false);
    clAuxFunctions::mSetLayerRecursively(root, "Trigger");
    const int trigger = eng::LayerMask::nameToLayer("Trigger");
    for (auto* o : {root, child, grandchild})
        EXPECT_EQ(o->layer(), trigger) << o->name();
}

TEST(AuxSceneHelpers, VisibilityFollowsTheCameraFrustum) {
    eng::Context ctx;
    auto* camObj = ctx.scene().createObject("Camera");
    auto* cam = camObj->addComponent<eng::Camera>();
    camObj->transform().setPosition({0, 0, -10});
    auto* box = ctx.scene().createObject("Box");
    auto* mr = box->addComponent<eng::MeshRenderer>(eng::meshes::box(), eng::Material::lit());
    // The unturned camera at z -10 looks along +z, so the box at the origin is 10 units ahead. No
    // frame has run, so the answer has to come from the current transforms and not from anything
    // drawn.
    EXPECT_TRUE(clAuxFunctions::mIsObjectVisible(*cam, *mr));
    box->transform().setPosition({0, 0, -20}); // behind the camera
    EXPECT_FALSE(clAuxFunctions::mIsObjectVisible(*cam, *mr));
}

TEST(AuxSceneHelpers, ALocalEffectTakesOnItsParentsTurnAndAWorldOneKeepsItsOwn) {
    eng::Context ctx;
    auto* parent = ctx.scene().createObject("Parent");
    // The parent is moved, turned and scaled, so an effect that wrongly takes on or drops any of
    // the three gives a different result below.
    parent->transform().setPosition({1, 2, 3});
    parent->transform().setRotation(eng::euler(0, 90, 0));
    parent->transform().setLocalScale(eng::Vec3(2));
    eng::GameObject* local =
        clSceneTools::mFireParticleUnder("DiveSplash", &parent->transform(), {0, 0, 1}, true);
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->name(), "DiveSplash");
    EXPECT_EQ(local->transform().parent(), &parent->transform());
    EXPECT_EQ(local->transform().localPosition(), eng::Vec3(0, 0, 1));
    EXPECT_EQ(local->transform().localScale(), eng::Vec3(1));
    eng::GameObject* world =
        clSceneTools::mFireParticleUnder("PlayerHit", &parent->transform(), {5, 0, 0}, false);
    ASSERT_NE(world, nullptr);
    EXPECT_LT(glm::length(world->transform().position() - eng::Vec3(5, 0, 0)), 1e-4f);
    // The parent's scale is 2, so a world effect hanging under it needs a local scale of 0.5 to
    // come out at 1.
    EXPECT_LT(glm::length(world->transform().lossyScale() - eng::Vec3(1)), 1e-4f);
    // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
    // above 0.9999 with the identity means a turn of less than about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(world->transform().rotation(), eng::Quat(1, 0, 0, 0))), 0.9999f);
    EXPECT_EQ(clSceneTools::mFireParticleUnder("", &parent->transform(), {}, true), nullptr);
    EXPECT_EQ(clSceneTools::mFireParticleUnder("NoSuchEffect", &parent->transform(), {}, true), nullptr);
    // Two children are the two effects that were made, so the calls that returned null left
    // nothing behind.
    EXPECT_EQ(parent->transform().childCount(), 2);
}

} // namespace
