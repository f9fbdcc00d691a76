// The small effects: the particle templates, the haptic roll's settings, decorative motion and
// colour, and the development aids.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/frame_loop.h"
#include "engine/core/context.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "fx/clAutoDestructParticleSystem.h"
#include "fx/clDevTools.h"
#include "fx/clGameFx.h"
#include "fx/clMotion.h"

namespace {

// A burst must show at least 10 particles at its peak and be gone within 600 frames, which are 10
// seconds. The aura has to outlast the same 10 seconds and may end only after KillLoop.
TEST(ParticleTemplates, EachBurstShowsParticlesAndRemovesItselfAndTheAuraDiesOutWhenKilled) {
    const char* bursts[] = {"CollectGem",    "SpawnGem",          "ExplodeGem",  "EnemyHit",
                            "ProjectileHit", "MenuRewardCollect", "CollectCoin", "PlayerWin"};
    for (const char* name : bursts) {
        // A new context for each burst, so that nothing left over from one effect is counted for
        // the next.
        eng::Context ctx;
        eng::GameObject* fx = eng::instantiate(std::string("Particles/PAR_") + name);
        ASSERT_NE(fx, nullptr) << name;
        // The effect destroys itself during a frame, so it is followed through a reference that
        // can tell when the object has gone; the plain pointer would dangle.
        auto ref = eng::Ref<eng::GameObject>(fx);
        int most = 0;
        int frames = 0;
        for (; ref.alive() && frames < 600; ++frames) {
            eng::runFrame(ctx, 1.0f / 60);
            // Asked again after the frame, since the object may have gone during it.
            if (auto* o = ref.get())
                for (auto* ps : o->getComponentsInChildren<eng::ParticleSystem>())
                    most = std::max(most, ps->particleCount());
        }
        EXPECT_GE(most, 10) << name;
        EXPECT_FALSE(ref.alive()) << name << " still there after " << frames << " frames";
    }
    eng::Context ctx;
    auto ref = eng::Ref<eng::GameObject>(eng::instantiate("Particles/PAR_Fever"));
    for (int f = 0; f < 600; ++f)
        eng::runFrame(ctx, 1.0f / 60);
    ASSERT_TRUE(ref.alive());
    EXPECT_GT(ref->getComponent<eng::ParticleSystem>()->particleCount(), 10);
    ref->getComponent<clAutoDestructParticleSystem>()->KillLoop();
    // Particles already in the air may live out their time, so the aura gets up to 180 frames, or
    // 3 seconds, to disappear.
    for (int f = 0; f < 180 && ref.alive(); ++f)
        eng::runFrame(ctx, 1.0f / 60);
    EXPECT_FALSE(ref.alive());
}

TEST(GameFx, TheRollOnlyStoresItsSettings) {
    eng::Context ctx;
    auto* fx = eng::scene().createObject("GameFx")->addComponent<clGameFx>();
    EXPECT_EQ(clGameFx::instance, fx);
    EXPECT_EQ(fx->hapticRollMode, clGameFx::eHapticRollMode::DISABLED);
    // Set to values other than zero, so the checks below prove that starting a roll clears the
    // counter and the elapsed time.
    fx->hapticRollCounter = 4;
    fx->hapticRollElapsedTime = 1;
    // The static calls act on the component in clGameFx::instance, so one must have been created
    // first. No frame is run in this test: what is checked is what the calls themselves store.
    clGameFx::StartHapticRoll(clGameFx::eHapticRollMode::TARGET_COUNT, 0.2f, 5,
                              clGameFx::eHapticStrength::Heavy, true);
    EXPECT_EQ(fx->hapticRollMode, clGameFx::eHapticRollMode::TARGET_COUNT);
    EXPECT_FLOAT_EQ(fx->hapticRollTargetTime, 0.2f);
    EXPECT_EQ(fx->hapticRollTargetCount, 5);
    EXPECT_EQ(fx->hapticRollIntensity, clGameFx::eHapticStrength::Heavy);
    EXPECT_TRUE(fx->hapticWithSound);
    EXPECT_EQ(fx->hapticRollCounter, 0);
    EXPECT_EQ(fx->hapticRollElapsedTime, 0);
    clGameFx::ChangeHapticRollIntensity(clGameFx::eHapticStrength::Light);
    EXPECT_EQ(fx->hapticRollIntensity, clGameFx::eHapticStrength::Light);
    clGameFx::StopHapticRoll();
    EXPECT_EQ(fx->hapticRollMode, clGameFx::eHapticRollMode::DISABLED);
}

TEST(Motion, RotateOverTimeSimpleRotatorAndRandomColor) {
    eng::Context ctx;
    eng::GameObject* a = eng::scene().createObject("Spinner");
    a->transform().setEulerAngles({0, 10, 0});
    auto* r = a->addComponent<clRotateOverTime>();
    r->rotationVector = {0, 30, 0};
    eng::GameObject* b = eng::scene().createObject("Turner");
    b->addComponent<SimpleRotator>()->speed = 60;
    for (int f = 0; f < 60; ++f)
        eng::runFrame(ctx, 1.0f / 60);
    // The turn adds to the starting angle: 10 degrees and 30 a second give about 40 after one
    // second. The other object starts at 0 and reaches 60 at 60 degrees a second.
    EXPECT_NEAR(a->transform().eulerAngles().y, 10 + 30 * eng::time().time, 1e-2);
    EXPECT_NEAR(b->transform().eulerAngles().y, 60, 1e-2);

    eng::GameObject* parent = eng::scene().createObject("Props");
    std::vector<eng::MeshRenderer*> meshes;
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* c = eng::scene().createObject("Prop");
        c->transform().setParent(&parent->transform(), false);
        // No mesh or material is needed, because only the tint is looked at.
        meshes.push_back(c->addComponent<eng::MeshRenderer>(nullptr, nullptr));
    }
    // Added to the parent once its three children exist; a frame later the tints of the children
    // are set, with full opacity.
    parent->addComponent<RandomColor>();
    eng::runFrame(ctx, 1.0f / 60);
    EXPECT_NE(meshes[0]->tint(), meshes[1]->tint());
    for (auto* m : meshes)
        EXPECT_EQ(m->tint().a, 1.0f);
}

TEST(DevTools, FrameTimeTextAndStoreScreenshotNames) {
    // 1/60 of a second is 16.67 milliseconds, shown with one decimal as 16.7, and its inverse as
    // whole frames per second.
    EXPECT_EQ(clFPS::mFormat(1.0f / 60), "16.7 ms (60 fps)");
    EXPECT_EQ(clFPS::mFormat(0.05f), "50.0 ms (20 fps)");
    const std::pair<int, const char*> names[] = {
        {1, "screen_01.png"}, {9, "screen_09.png"}, {10, "screen_10.png"}, {11, "screen_11.png"}};
    // Numbers are padded to two digits, so the names sort in order from 01 through 09 to 10 and
    // 11.
    for (auto [n, name] : names)
        EXPECT_EQ(clTakeStoreScreenshots::mFileName(n), name);

    eng::Context ctx;
    // The setting is in place before the component is made, so it is there from the counter's
    // first frame.
    ctx.settings().set("dev.fps", "true");
    auto* fps = eng::scene().createObject("FPS")->addComponent<clFPS>();
    // 200 frames of 0.02 seconds give the counter 4 seconds of an even pace, after which its value
    // must lie within 0.0001 of the frame length.
    for (int f = 0; f < 200; ++f)
        eng::runFrame(ctx, 0.02f);
    EXPECT_TRUE(fps->pShown);
    EXPECT_NEAR(fps->deltaTime, 0.02f, 1e-4f);
}

} // namespace
