/*
 * Checks how a prop takes damage, breaks part by part and throws off debris. The fixture builds
 * one barrel in a fresh scene for each test. Damage goes in through the prop or straight to a
 * part, and the results are read back from the parts, their mesh renderers and the chunks found in
 * the scene. Time moves only when a test runs frames or steps a chunk itself, so nothing falls or
 * vanishes between two plain checks.
 */
#include <gtest/gtest.h>

#include "engine/app/frame_loop.h"
#include "engine/core/context.h"
#include "engine/destruct/debris_chunk.h"
#include "engine/destruct/destructible.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"

namespace {
using eng::BreakablePart;
using eng::DebrisChunk;
using eng::Destructible;
using eng::Vec3;

// A barrel on the water: a root with two breakable parts (body and lid) that have meshes.
class DestructibleTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so the context must stay above the
    // objects created from its scene.
    eng::Context ctx{1};
    eng::GameObject* barrel = ctx.scene().createObject("Barrel");
    eng::GameObject* body = ctx.scene().createObject("Body", &barrel->transform());
    eng::GameObject* lid = ctx.scene().createObject("Lid", &barrel->transform());
    Destructible* prop = nullptr;

    void SetUp() override {
        barrel->transform().setPosition({2, 0.4f, 30});
        auto mat = eng::Material::lit(eng::Color(0.8f, 0.3f, 0.1f));
        body->addComponent<eng::MeshRenderer>(eng::meshes::cylinder(0.4f, 0.8f, 10), mat);
        lid->transform().setLocalPosition({0, 0.45f, 0});
        lid->addComponent<eng::MeshRenderer>(eng::meshes::cylinder(0.42f, 0.1f, 10), mat);
        // Added after both meshes are in place. No BreakablePart is added here, yet the tests find
        // one on the body and one on the lid, so they come with this component.
        prop = barrel->addComponent<Destructible>();
    }
    std::vector<DebrisChunk*> chunks() { return ctx.scene().findComponents<DebrisChunk>(); }
    // Fixed steps of 1/60 s, so 60 frames make one second however fast the machine is.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            eng::runFrame(ctx, 1.0f / 60.0f);
    }
};

TEST_F(DestructibleTest, MarksEveryMeshPartWithHitPoints) {
    auto parts = prop->parts();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(&parts[0]->gameObject(), body);
    EXPECT_EQ(&parts[1]->gameObject(), lid);
    for (auto* p : parts)
        EXPECT_EQ(p->hitPoints(), 100.0f);
}

struct DamageCase {
    const char* name;
    std::vector<float> hits;
    bool broken;
};

class DamageTest : public DestructibleTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamageTest, BreaksOnceTheHitPointsAreSpent) {
    BreakablePart* part = prop->parts()[0];
    for (float h : GetParam().hits)
        prop->applyDamage(*part, h);
    EXPECT_EQ(part->isBroken(), GetParam().broken);
    EXPECT_EQ(body->getComponent<eng::MeshRenderer>()->enabled(), !GetParam().broken);
    EXPECT_EQ(chunks().empty(), !GetParam().broken);
    EXPECT_FALSE(prop->parts()[1]->isBroken()) << "the other part is untouched";
}

// A part starts with 100: 60 + 40 spends it exactly and breaks it, while 99.9 leaves 0.1 and does
// not. In the negative case -50 must not count by its size, since 50 + 99 would be 149 and break
// the part.
INSTANTIATE_TEST_SUITE_P(
    Hits, DamageTest,
    ::testing::Values(DamageCase{"Hundred", {100}, true}, DamageCase{"More", {250}, true},
                      DamageCase{"JustShort", {99.9f}, false}, DamageCase{"AddsUp", {60, 40}, true},
                      DamageCase{"None", {}, false}, DamageCase{"NegativeIgnored", {-50, 99}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DestructibleTest, ChunksFlyTumbleSinkAndVanish) {
    // Without a part named, the full 100 reaches both parts; shared between them it would break
    // neither.
    prop->applyDamage(100);
    EXPECT_TRUE(prop->allBroken());
    auto pieces = chunks();
    ASSERT_GE(pieces.size(), 4u) << "a handful of chunks";
    ASSERT_LE(pieces.size(), 12u);
    for (auto* c : pieces) {
        EXPECT_GT(c->velocity.y, 0) << "thrown up";
        EXPECT_TRUE(c->gameObject().getComponent<eng::MeshRenderer>()->mesh()->triangleCount() > 0);
    }
    // The plain pointers in pieces cannot tell whether a chunk still exists, so one is followed
    // through a Ref, which can be asked.
    eng::Ref<eng::GameObject> first(&pieces[0]->gameObject());
    eng::Quat startRot = first->transform().rotation();
    frames(20);
    ASSERT_TRUE(first.alive());
    EXPECT_GT(eng::angleBetween(startRot, first->transform().rotation()), 1.0f) << "tumbles";
    frames(60 * 5);
    EXPECT_TRUE(chunks().empty()) << "all sank below the water and vanished";
    prop->applyDamage(100);
    EXPECT_TRUE(chunks().empty()) << "a broken part breaks only once";
}

TEST_F(DestructibleTest, ChunkSinksThroughTheWaterThenGoes) {
    auto* o = ctx.scene().createObject("Chunk");
    o->transform().setPosition({0, 0.5f, 0});
    auto* c = o->addComponent<DebrisChunk>();
    c->velocity = {1, 0, 0};
    eng::Ref<eng::GameObject> ref(o);
    float lowest = 1;
    // 600 steps are ten seconds; the cap makes a chunk that never goes fail the test instead of
    // hanging it.
    for (int i = 0; i < 600 && ref.alive(); ++i) {
        c->step(1.0f / 60.0f);
        lowest = std::min(lowest, o->transform().position().y);
        if (o->transform().position().y < 0) {
            // With the check after the loop, this puts the lowest point between 1.0 and 1.1 below
            // the surface at y = 0.
            EXPECT_GT(o->transform().position().y, -1.1f);
        }
    }
    EXPECT_FALSE(ref.alive());
    EXPECT_LT(lowest, -1.0f);
}

TEST_F(DestructibleTest, PartWithoutMeshBreaksWithoutChunksAndForeignPartsAreRefused) {
    auto* bare = ctx.scene().createObject("Bare")->addComponent<BreakablePart>(50.0f);
    bare->applyDamage(50);
    EXPECT_TRUE(bare->isBroken());
    EXPECT_TRUE(chunks().empty());
    auto* other = ctx.scene().createObject("Other")->addComponent<BreakablePart>();
    // 100 would break a part of the barrel, so only the refusal keeps this one whole.
    prop->applyDamage(*other, 100);
    EXPECT_FALSE(other->isBroken());
}

} // namespace
