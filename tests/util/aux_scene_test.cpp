/*
 * Checks the scene helpers of clAuxFunctions on small scenes: a raycast, a layer set on a whole
 * subtree, and a renderer tested against a camera. Each test builds its own Context, so no objects
 * carry over. Only the raycast test runs frames, because it also checks that something disappears
 * with time.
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

namespace {

TEST(AuxSceneHelpers, RaycastHitsOnlyTheMaskWithinTheDistance) {
    eng::Context ctx;
    auto* wall = ctx.scene().createObject("Wall");
    wall->setLayer(eng::LayerMask::nameToLayer("Solid"));
    wall->transform().setPosition({0, 0, 5});
    wall->addComponent<eng::BoxCollider>();
    const auto solid = eng::LayerMask::getMask("Solid");
    const auto ground = eng::LayerMask::getMask("Ground");
    EXPECT_TRUE(clAuxFunctions::mRaycast({0, 0, 0}, 10, {0, 0, 1}, solid, true));
    // The wall's centre is 5 away: a reach of 10 hits it, a reach of 4 stops short, and under
    // another mask even 10 finds nothing.
    EXPECT_FALSE(clAuxFunctions::mRaycast({0, 0, 0}, 4, {0, 0, 1}, solid, false));
    EXPECT_FALSE(clAuxFunctions::mRaycast({0, 0, 0}, 10, {0, 0, 1}, ground, false));
    // Only the first call passed true, so a DebugRay still there after these 0.21 seconds would be
    // its own.
    eng::runFrame(ctx, 0.2f);
    eng::runFrame(ctx, 0.01f);
    EXPECT_EQ(ctx.scene().find("DebugRay"), nullptr) << "the debug line is short-lived";
}

TEST(AuxSceneHelpers, LayerGoesToEveryDescendantIncludingInactive) {
    eng::Context ctx;
    auto* root = ctx.scene().createObject("Root");
    auto* child = ctx.scene().createObject("Child", &root->transform());
    auto* grandchild = ctx.scene().createObject("Grandchild", &child->transform());
    // Done before the call, so that a walk skipping inactive objects would miss both child and
    // grandchild.
    child->setActive(false);
    clAuxFunctions::mSetLayerRecursively(root, "Trigger");
    const int trigger = eng::LayerMask::nameToLayer("Trigger");
    for (auto* o : {root, child, grandchild}) EXPECT_EQ(o->layer(), trigger) << o->name();
}

TEST(AuxSceneHelpers, VisibilityFollowsTheCameraFrustum) {
    eng::Context ctx;
    auto* camObj = ctx.scene().createObject("Camera");
    auto* cam = camObj->addComponent<eng::Camera>();
    camObj->transform().setPosition({0, 0, -10});
    auto* box = ctx.scene().createObject("Box");
    auto* mr = box->addComponent<eng::MeshRenderer>(eng::meshes::box(), eng::Material::lit());
    EXPECT_TRUE(clAuxFunctions::mIsObjectVisible(*cam, *mr));
    box->transform().setPosition({0, 0, -20}); // behind the camera
    EXPECT_FALSE(clAuxFunctions::mIsObjectVisible(*cam, *mr));
}

} // namespace
