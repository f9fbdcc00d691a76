/*
 * Checks that a holder picks up an object's parts when assigned and lets go of them when the
 * object is destroyed, and that an authoring-only object turns inactive as soon as its component
 * is added.
 */
#include "tests/game/boot/boot_world.h"

#include "engine/anim/animator.h"
#include "engine/render/mesh_renderer.h"
#include "shared/clDEBUG_DisableOnCreate.h"
#include "shared/clGenericHolder.h"

namespace {

using Holder = BootWorld;

// An empty component, enough to stand as the holder's script type.
struct Behaviour : eng::Component {};

TEST_F(Holder, AssignTakesWhatTheObjectHasAndForgetsItWhenItGoes) {
    auto* full = eng::scene().createObject("Full");
    auto* mesh = full->addComponent<eng::MeshRenderer>();
    auto* anim = full->addComponent<eng::Animator>();
    auto* script = full->addComponent<Behaviour>();
    clGenericHolder<Behaviour> h;
    h.mAssign(*full);
    EXPECT_EQ(h.pObject.get(), full);
    EXPECT_EQ(h.pTransform.get(), &full->transform());
    EXPECT_EQ(h.pMeshRender.get(), mesh);
    EXPECT_EQ(h.pAnimation.get(), anim);
    EXPECT_EQ(h.pScript.get(), script);

    auto* bare = eng::scene().createObject("Bare");
    // Assigning again must replace every reference: a part the new object lacks becomes empty
    // instead of still pointing into the first object.
    h.mAssign(*bare);
    EXPECT_EQ(h.pObject.get(), bare);
    EXPECT_FALSE(h.pMeshRender);
    EXPECT_FALSE(h.pAnimation);
    EXPECT_FALSE(h.pScript);

    eng::destroy(bare);
    // The references read as empty right after destroy, before a frame has run.
    EXPECT_FALSE(h.pObject);
    EXPECT_FALSE(h.pTransform);
    frame();
    EXPECT_EQ(h.pTransform.get(), nullptr);
}

TEST_F(Holder, AuthoringObjectsSwitchThemselvesOff) {
    auto* o = eng::scene().createObject("Gizmo");
    o->addComponent<clDEBUG_DisableOnCreate>();
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(eng::find("Gizmo"), nullptr);
}

} // namespace
