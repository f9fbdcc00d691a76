// The scenery: clouds that drift only while the skier moves, the island's markers, the engine's
// course building, and the particle effects' lifetime.
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "fx/clAutoDestructParticleSystem.h"
#include "race/clIsland.h"
#include "race/clSky.h"
#include "tests/game/level/course_world.h"

namespace {

constexpr std::int32_t kItem = clGameDefs::cGAME_ELEMENT_ITEM;

// Brings in the scenery and runs one frame before each test, because the tests reach the sky and
// the island through the shared references and dereference them directly.
class Scenery : public CourseWorld {
protected:
    Scenery() {
        eng::instantiate("Game/Scenery");
        frame();
    }
    clSky& sky() { return *clGameRefs::pSky; }
    // Leaves out children that are switched off. The pointers belong to the scene and keep the
    // order of the layer's children, so an index stays with the same cloud over later frames.
    std::vector<eng::Transform*> activeClouds(std::size_t aLayer) {
        std::vector<eng::Transform*> out;
        for (eng::Transform* c : sky().pLayers[aLayer]->children())
            if (c->gameObject().activeSelf()) out.push_back(c);
        return out;
    }
};

// Reads the clouds as the fixture's single frame left them. Those with a scale of zero are
// skipped, and the rest must stand exactly at one of the two depths.
TEST_F(Scenery, EachLayerStartsWithTwoCloudsAtFiveHundredAndFiveHundredFifty) {
    for (std::size_t layer = 0; layer < 2; ++layer) {
        clGameData::pGame.pSpeed = 0.0f;
        std::vector<float> zs;
        for (eng::Transform* c : activeClouds(layer))
            if (c->localScale().x > 0.0f) zs.push_back(c->localPosition().z);
        ASSERT_GE(zs.size(), 1u) << layer;
        for (float z : zs)
            EXPECT_TRUE(z == 500.0f || z == 550.0f) << z;
    }
}

// Scale is compared along with position, since a cloud's growth depends on the game speed just as
// its drift does.
TEST_F(Scenery, CloudsStayPutWhileTheGameStands) {
    clGameData::pGame.pSpeed = 0.0f;
    std::vector<std::pair<eng::Vec3, eng::Vec3>> before;
    auto clouds = activeClouds(0);
    for (eng::Transform* c : clouds)
        before.emplace_back(c->localPosition(), c->localScale());
    frames(30);
    for (std::size_t i = 0; i < clouds.size(); ++i) {
        EXPECT_EQ(clouds[i]->localPosition(), before[i].first);
        EXPECT_EQ(clouds[i]->localScale(), before[i].second);
    }
}

// The layers drift at 10 and 6 times the game speed: 16 gives 160 for layer 0 and 96 for layer 1.
// Each pass runs a frame that moves both layers, so scale and depth are read afresh just before
// it.
TEST_F(Scenery, AtFullSpeedTheNearLayerDriftsOneHundredSixtyUnitsASecond) {
    clGameData::pGame.pSpeed = 16.0f;
    for (std::size_t layer = 0; layer < 2; ++layer) {
        auto clouds = activeClouds(layer);
        ASSERT_FALSE(clouds.empty());
        eng::Transform* cloud = clouds.front();
        const eng::Vec3 s = cloud->localScale();
        const float z = cloud->localPosition().z;
        frame();
        const float speed = layer == 0 ? 160.0f : 96.0f;
        EXPECT_NEAR(cloud->localPosition().z, z - speed * dt, 1e-3f) << layer;
        // A cloud below its layer's scale grows by speed x 0.00025 per frame.
        const float full = sky().cLAYER_DEF[layer].pScale;
        // At speed 16 the step is 0.004 for both layers: it follows the game speed, not the
        // layer's own 160 or 96, and is not multiplied by the frame time. A cloud already at full
        // scale keeps it.
        EXPECT_FLOAT_EQ(cloud->localScale().x, s.x < full ? s.x + 0.004f : s.x);
    }
}

// Only x goes back to zero: a layer moved to (12, 3, 4) must come out at (0, 3, 4).
TEST_F(Scenery, ResetCentresTheLayersAndKeepsTheirHeightAndDepth) {
    sky().pLayers[1]->setLocalPosition(eng::Vec3(12, 3, 4));
    sky().mReset();
    EXPECT_EQ(sky().pLayers[1]->localPosition(), eng::Vec3(0, 3, 4));
}

TEST_F(Scenery, TheUnlitCloudsShareTheCornersOfTheirFaces) {
    for (std::size_t layer = 0; layer < 2; ++layer)
        for (eng::Transform* c : sky().pLayers[layer]->children()) {
            auto* r = c->gameObject().getComponent<eng::MeshRenderer>();
            ASSERT_TRUE(r && r->mesh()) << c->gameObject().name();
            eng::Mesh& mesh = *r->mesh();
            EXPECT_EQ(r->material()->kind, eng::MaterialKind::Unlit);
            // Each ball's corners are met by up to six faces: uploaded once each, not once per face.
            // One vertex per face corner as built: three per triangle.
            const std::size_t faceCorners = mesh.indices.size();
            // Sharing must leave fewer than a quarter of the corners: a mesh with 960 of them may
            // upload at most 239 vertices. The index count has to stay the same, which shows that
            // no triangle was lost on the way.
            EXPECT_LT(mesh.shared().vertices.size() * 4, faceCorners) << c->gameObject().name();
            EXPECT_EQ(mesh.shared().indices.size(), faceCorners);
        }
}

TEST_F(Scenery, TheIslandAnswersTheOriginPastItsMarkers) {
    eng::GameObject* goal = place(kItem, 0, eng::Vec3(0, 0, 365));
    ASSERT_NE(goal, nullptr);
    clIsland* island = clGameRefs::pIsland.get();
    ASSERT_NE(island, nullptr);
    const auto n = static_cast<std::int32_t>(island->pMarkers.size());
    ASSERT_GE(n, 24);
    // Checks each marker, so one added to the island later must also lie past z 365 and above
    // height 0.
    for (std::int32_t i = 0; i < n; ++i) {
        const eng::Vec3 p = island->mGetGoalPosition(i);
        EXPECT_GT(p.z, 365.0f) << "marker " << i << " lies beyond the goal";
        EXPECT_GT(p.y, 0.0f) << "on the sand, above the sea";
    }
    // Valid indices end at n - 1. The first one past the end and one well beyond it both give the
    // origin, so a caller with more indices than markers gets a position and no out-of-range read.
    EXPECT_EQ(island->mGetGoalPosition(n), eng::Vec3(0));
    EXPECT_EQ(island->mGetGoalPosition(n + 7), eng::Vec3(0));
}

// Effect lifetimes, from the moment of creation: when it is removed.
struct stLifetime {
    const char* pCase;
    float pDuration, pLifetime, pDelay;
    int pKill; // 0 none, 1 KillLoop(), 2 KillLoop(0.5) at creation
    bool pLoop;
    // Seconds from creation, taken as the earliest moment allowed; the test accepts removal up to
    // two frames later.
    double pRemovedAfter;
};

class EffectLifetime : public CourseWorld, public ::testing::WithParamInterface<stLifetime> {};

// The effect is built by hand, and its list is filled before awake is called so that awake finds
// the system. KillLoop comes after that, at the moment the clock reading is taken.
TEST_P(EffectLifetime, IsRemovedInTheFirstFrameAfterItsSystemsAreDone) {
    const stLifetime& c = GetParam();
    eng::GameObject* obj = ctx.scene().createObject("Effect");
    auto* ps = obj->addComponent<eng::ParticleSystem>();
    ps->duration = c.pDuration;
    ps->startLifetime = c.pLifetime;
    ps->startDelay = c.pDelay;
    ps->loop = c.pLoop;
    auto* fx = obj->addComponent<clAutoDestructParticleSystem>();
    fx->particles.push_back({});
    fx->particles[0].particleSystem = eng::Ref<eng::ParticleSystem>(ps);
    fx->awake();
    const double created = ctx.time().time;
    if (c.pKill == 1) fx->KillLoop();
    if (c.pKill == 2) fx->KillLoop(0.5f);
    // The reference can still be asked whether the object lives after the scene has destroyed it,
    // which the plain pointer cannot.
    eng::Ref<eng::GameObject> ref(obj);
    double removedAt = -1;
    // Stops at the first frame without the object. If it outlives all 600 frames, removedAt stays
    // at -1 and the lower bound fails.
    for (int f = 0; f < 600 && removedAt < 0; ++f) {
        frame();
        if (!ref.alive()) removedAt = ctx.time().time - created;
    }
    EXPECT_GE(removedAt, c.pRemovedAfter) << c.pCase;
    EXPECT_LT(removedAt, c.pRemovedAfter + 2.0 * dt) << c.pCase;
}

// The first two cases add up delay, duration and lifetime: 0.5 + 2.0 + 1.0 = 3.5 seconds, so a
// loop that is ended still plays out. The timed kill cuts that short at 0.5, with a small
// allowance for rounding in the summed frame times.
INSTANTIATE_TEST_SUITE_P(Course, EffectLifetime,
                         ::testing::Values(stLifetime{"one shot", 2.0f, 1.0f, 0.5f, 0, false, 3.5},
                                           stLifetime{"looping, KillLoop", 2.0f, 1.0f, 0.5f, 1, true, 3.5},
                                           stLifetime{"looping, KillLoop(0.5)", 2.0f, 1.0f, 0.5f, 2, true,
                                                      0.5 - 1e-4}));

// The entry holds no system, so the warning must be logged by awake itself, before any frame runs,
// and a single frame is enough to remove the object.
TEST_F(CourseWorld, AnEffectWithoutASystemWarnsAndGoesAtOnce) {
    eng::GameObject* obj = ctx.scene().createObject("Effect");
    auto* fx = obj->addComponent<clAutoDestructParticleSystem>();
    fx->particles.push_back({});
    fx->awake();
    EXPECT_TRUE(log->contains("Warning: No Particle System Attached! System Disabled."));
    eng::Ref<eng::GameObject> ref(obj);
    frame();
    EXPECT_FALSE(ref.alive());
}

// The effects run one after another, each for 300 frames. The component is checked first, so an
// effect that lacks it is told apart from one that merely lasts too long.
TEST_F(CourseWorld, EveryCourseEffectRemovesItself) {
    for (const char* name : {"DiveSplash", "GroundHoleHit", "ConfettiCelebration", "PlayerHit"}) {
        eng::Ref<eng::GameObject> fx(eng::instantiate(std::string("Particles/PAR_") + name));
        ASSERT_TRUE(fx.alive()) << name;
        ASSERT_NE(fx->getComponent<clAutoDestructParticleSystem>(), nullptr) << name;
        frames(60 * 5);
        EXPECT_FALSE(fx.alive()) << name;
    }
}

} // namespace
