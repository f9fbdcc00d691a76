// The swimmer chain: trailing in the wake, the swing on its shared clock, the knock-off of the
// rear half, the flight to the island, and the end of the run it reports.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "boot/clGameManager.h"
#include "engine/core/resources.h"
#include "engine/render/trail_renderer.h"
#include "level/clItem.h"
#include "race/clControlBox.h"
#include "race/clEngine.h"
#include "race/clPlayer.h"
#include "race_world.h"

namespace {

// A race world with a skier whose chain the tests fill by hand. Without the engine the player is
// made directly and the engine pointer stays null; with it, the engine makes the player and the
// end of a run can be reported.
struct ChainWorld : RaceWorld {
    clPlayer* player = nullptr;
    clEngine* engine = nullptr;

    explicit ChainWorld(bool aWithEngine = false) {
        if (aWithEngine) {
            eng::GameObject* obj = eng::scene().createObject("Engine");
            engine = obj->addComponent<clEngine>();
            auto holder = std::make_shared<clGenericHolder<clEngine>>();
            holder->mAssign(*obj);
            // Registered before the first frames run, so that code looking up the engine through
            // clGameRefs finds it.
            clGameRefs::pEngine = holder;
            frames(2); // the course and the skier, then the skier's first enable
            player = engine->pPlayer.get();
            useRegisteredCamera();
        } else {
            player = eng::instantiate("Game/Players/Player")->getComponent<clPlayer>();
            frame();
        }
    }
    // A swimmer already in the chain, in the given state.
    clItem* addSwimmer(clPlayer::enSwimCtrl aCtrl, eng::Vec3 aPos = {0, 0, 0}) {
        eng::GameObject* o = eng::scene().createObject("Swimmer");
        o->setTag("Item");
        auto* item = o->addComponent<clItem_01>();
        item->pID = 1;
        o->transform().setPosition(aPos);
        clPlayer::stSwimmer s;
        s.pCtrl = aCtrl;
        s.pScript = eng::Ref<clItem>(item);
        s.pTransform = eng::Ref<eng::GameObject>(o);
        // The order of calls is the order in the chain, index 0 being nearest the skier. Growing
        // the vector may move its elements, so take references to a swimmer only after the last
        // one is added.
        player->pSwimmers.push_back(s);
        return item;
    }
    // Moves the clock without running a frame, so the test itself calls the one chain step it
    // wants to measure.
    void tick() { eng::time().advance(dt); }
};

// With 20 points, swimmer 2 takes x from point 20 - 11 = 9, which is 0.9. Its z comes from the
// skier instead, 50 - 2.8 = 47.2, although the point itself lies at z 9.
TEST(SwimmerChain, SwimmerTwoFollowsPointElevenFromTheEndAtTwoPointEight) {
    ChainWorld w;
    for (int i = 0; i < 3; ++i)
        w.addSwimmer(clPlayer::enSwimCtrl::Trail);
    eng::TrailRenderer* trail = w.player->pTrail.get();
    // Drops points the trail may have gathered while the world was set up; the index is counted
    // from the end, so the number of points must be exact.
    trail->clear();
    const int n = 20;
    for (int i = 0; i < n; ++i)
        trail->addPosition({0.1f * static_cast<float>(i), 0.0f, static_cast<float>(i)});
    w.player->pReal.pTransform->setPosition({0, 0, 50});
    w.player->pSpeed.pValue = 1000; // the chase closes in one step
    w.tick();
    w.player->mSwimmers();
    const eng::Vec3 p = w.player->pSwimmers[2].pTransform->transform().position();
    EXPECT_NEAR(p.x, 0.1f * (n - 11), 1e-4f);
    EXPECT_NEAR(p.y, 0.25f, 1e-4f);
    EXPECT_NEAR(p.z, 50 - 2.8f, 1e-4f);
}

TEST(SwimmerChain, ShortWakeLeavesTheRearSwimmerWaiting) {
    ChainWorld w;
    w.addSwimmer(clPlayer::enSwimCtrl::Trail);
    w.addSwimmer(clPlayer::enSwimCtrl::Trail, {5, 5, 5});
    eng::TrailRenderer* trail = w.player->pTrail.get();
    trail->clear();
    for (int i = 0; i < 8; ++i)
        trail->addPosition({static_cast<float>(i), 0, 0});
    w.player->pSpeed.pValue = 1000;
    w.tick();
    w.player->mSwimmers();
    EXPECT_NEAR(w.player->pSwimmers[0].pTransform->transform().position().x, 1.0f, 1e-4f); // point 8 - 7
    const eng::Vec3 waiting = w.player->pSwimmers[1].pTransform->transform().position();
    // Exact equality is meant: with too few points behind it the swimmer must not be moved at all,
    // not even part of the way.
    EXPECT_EQ(waiting, eng::Vec3(5, 5, 5));
}

// The size of a chain and the indices expected to fall, in ascending order.
struct KnockOffCase {
    int members;
    std::vector<int> falling;
};

class KnockOffTest : public ::testing::TestWithParam<KnockOffCase> {};

TEST_P(KnockOffTest, TheRearHalfFallsAndIsDroppedAfterHalfASecond) {
    const KnockOffCase& c = GetParam();
    ChainWorld w;
    for (int i = 0; i < c.members; ++i)
        w.addSwimmer(clPlayer::enSwimCtrl::Trail);
    w.player->mSwimmersKnockOff();
    // Collected before any tick, because the knock-off marks the swimmers at once but they stay in
    // the vector until their fall is over.
    std::vector<int> falling;
    for (int i = 0; i < c.members; ++i)
        if (w.player->pSwimmers[static_cast<std::size_t>(i)].pCtrl == clPlayer::enSwimCtrl::Fall)
            falling.push_back(i);
    EXPECT_EQ(falling, c.falling);
    for (int i = 0; i < 40; ++i) {
        w.tick();
        w.player->mSwimmers();
    }
    EXPECT_EQ(w.player->pSwimmers.size(), static_cast<std::size_t>(c.members) - c.falling.size());
}

// Half the chain rounded down falls, but at least one if there is any: of 5 the last two go and
// the middle one stays, while a lone swimmer falls although half of 1 rounds to 0.
INSTANTIATE_TEST_SUITE_P(Chains, KnockOffTest,
                         ::testing::Values(KnockOffCase{0, {}}, KnockOffCase{1, {0}}, KnockOffCase{2, {1}},
                                           KnockOffCase{5, {3, 4}}, KnockOffCase{6, {3, 4, 5}}));

TEST(SwimmerChain, TwoPickUpsShareOneSwingClock) {
    ChainWorld w;
    // A power of two is exact in binary, so the summed clock has no rounding error and the frame
    // counts below can be compared exactly.
    w.dt = 1.0f / 64.0f;
    w.addSwimmer(clPlayer::enSwimCtrl::Insert);
    w.addSwimmer(clPlayer::enSwimCtrl::Insert);
    // The frame in which each swimmer finished, with 0 for not yet, which is why the frames count
    // from 1.
    int done[2] = {0, 0};
    for (int f = 1; f <= 200 && !(done[0] && done[1]); ++f) {
        w.tick();
        w.player->mSwimmers();
        for (int i = 0; i < 2; ++i)
            if (!done[i] &&
                w.player->pSwimmers[static_cast<std::size_t>(i)].pCtrl == clPlayer::enSwimCtrl::Trail)
                done[i] = f;
    }
    // Both advance the one clock, so 0.8 s of swing pass in 26 steps of 1/64 s; the swimmer
    // whose step crosses the end finishes and resets the clock for the other, which then
    // needs the whole swing again on its own.
    EXPECT_EQ(done[1], 26);
    EXPECT_EQ(done[0], 26 + 52);
    EXPECT_EQ(w.player->pInsert.pTime, 0.0f);
}

TEST(SwimmerChain, FlightArcsTenUnitsAboveTheLineHalfWay) {
    ChainWorld w;
    w.addSwimmer(clPlayer::enSwimCtrl::Goal, {0, 0, 360});
    // Stays valid through the loop because nothing is added to the chain and a landed swimmer
    // remains in it with its state set to Null.
    clPlayer::stSwimmer& s = w.player->pSwimmers[0];
    s.pStartPos = {0, 0, 360};
    s.pGoalPos = {0, 0, 400};
    s.pGoalSpeed = 6;
    w.player->pPrgCtrl = clPlayer::enPrgCtrl::Goal;
    float highest = -1, highestZ = 0;
    int steps = 0;
    for (; steps < 1000 && s.pCtrl != clPlayer::enSwimCtrl::Null; ++steps) {
        w.tick();
        w.player->mSwimmerGoal();
        const eng::Vec3 p = w.player->pSwimmers[0].pTransform->transform().position();
        const float u = p.z - 360;
        // The arc is checked against the distance covered, not the time, so the step length does
        // not matter. Over 40 units, half way gives 40 * 20 * 20 / 1600 = 10, and both ends give
        // 0.
        EXPECT_NEAR(p.y, 40 * u * (40 - u) / 1600, 1e-3f);
        if (p.y > highest) {
            highest = p.y;
            highestZ = p.z;
        }
    }
    EXPECT_NEAR(highest, 10, 1e-2f);
    EXPECT_NEAR(highestZ, 380, 0.1f);
    EXPECT_EQ(s.pCtrl, clPlayer::enSwimCtrl::Null);
    EXPECT_NEAR(static_cast<float>(steps) * w.dt, 40.0f / 6.0f, 2 * w.dt); // z arrives at speed 6
}

// Effects may end and vanish on their own; remember every one that was made.
void mCollectNamed(const char* aName, std::set<const void*>& aSeen) {
    // The set keeps addresses as identities only. An effect may be gone by the time it is counted,
    // so they must not be dereferenced.
    for (eng::GameObject* o : eng::scene().roots())
        if (o->name() == aName) aSeen.insert(o);
}

TEST(SwimmerChain, LandingSplashOncePerSwimmerAndVictoryOnceTwoSecondsAfterTheLast) {
    ChainWorld w(true);
    // An empty template is enough, since the test counts the objects made from it; one already
    // registered is left as it is.
    if (!eng::Resources::hasTemplate("Particles/PAR_GroundHoleHit"))
        eng::Resources::registerTemplate("Particles/PAR_GroundHoleHit", [](eng::GameObject&) {});
    eng::GameObject* gmObj = eng::scene().createObject("GameManager");
    auto* gm = gmObj->addComponent<clGameManager>();
    clGameRefs::pGameManager = eng::Ref<clGameManager>(gm);
    gm->mObserveFlow();
    w.frame();
    gm->pEnabled = false; // it only has to hear the end of the run
    w.engine->pPrgCtrl = clEngine::enPrgCtrl::Process;
    for (int i = 0; i < 3; ++i) {
        w.addSwimmer(clPlayer::enSwimCtrl::Trail, {0.5f * static_cast<float>(i), 0, 100});
    }
    w.player->pPrgCtrl = clPlayer::enPrgCtrl::Move;
    w.player->pEnabled = true;
    w.player->mGoalReached();
    EXPECT_EQ(w.player->pPrgCtrl, clPlayer::enPrgCtrl::Goal);
    EXPECT_EQ(w.raceCamera->pPrgCtrl, clMainCamera::enPrgCtrl::Goal);
    // The camera is to follow the last swimmer, whose landing ends the run.
    EXPECT_TRUE(w.raceCamera->pGoalPosition.refersTo(w.player->pSwimmers[2].pTransform.get()));

    double landedAt = -1, victoryAt = -1, overAt = -1;
    int victories = 0, overs = 0;
    float lastTime = 0;
    std::set<const void*> holes;
    for (int f = 0; f < 2000 && overAt < 0; ++f) {
        w.frame();
        mCollectNamed("GroundHoleHit", holes);
        // Landed swimmers stay in the chain with state Null, so this turns true on the last
        // landing and not because the chain has emptied.
        const bool allLanded =
            std::all_of(w.player->pSwimmers.begin(), w.player->pSwimmers.end(),
                        [](const auto& s) { return s.pCtrl == clPlayer::enSwimCtrl::Null; });
        if (allLanded && landedAt < 0) landedAt = eng::time().time;
        if (w.engine->pPrgCtrl == clEngine::enPrgCtrl::Victory) {
            if (victoryAt < 0) victoryAt = eng::time().time;
            // The wait only grows while it runs, so a smaller value means it was started again.
            // The counter therefore holds restarts, not victories, and has to end at 0.
            if (w.engine->pTime < lastTime) ++victories; // a second report would restart the wait
            lastTime = w.engine->pTime;
        }
        if (gm->pPrgCtrl == clGameManager::enPrgCtrl::GameOver) {
            ++overs;
            overAt = eng::time().time;
        }
    }
    EXPECT_EQ(holes.size(), 3u);
    for (const auto& s : w.player->pSwimmers)
        EXPECT_TRUE(s.pCrater);
    EXPECT_EQ(victories, 0);
    EXPECT_EQ(overs, 1);
    // The victory is reported in the very frame of the last landing, so both times were read from
    // the same clock value.
    EXPECT_NEAR(victoryAt, landedAt, 1e-6);
    // The wait can end only on a frame, hence the tolerance of about one step.
    EXPECT_NEAR(overAt - victoryAt, 2.0, w.dt * 1.01);
    EXPECT_EQ(clGameData::pGame.pEndState, clGameData::enGameEnd::Victory);
    EXPECT_EQ(clGameData::pStage.pProgress, 1.0f);
    EXPECT_EQ(w.player->pPrgCtrl, clPlayer::enPrgCtrl::Null);
}

TEST(SwimmerChain, EmptyChainAtTheGoalLosesAtOnceWithoutMovingTheCamera) {
    ChainWorld w(true);
    w.engine->pPrgCtrl = clEngine::enPrgCtrl::Process;
    // Switched on first, so that finding it off afterwards shows that the defeat did it; the
    // camera is put into Move for the same reason.
    w.engine->pControlBox->mEnabled(true);
    w.raceCamera->mSetCtrlToMove();
    w.player->pPrgCtrl = clPlayer::enPrgCtrl::Move;
    w.player->mGoalReached();
    EXPECT_EQ(w.engine->pPrgCtrl, clEngine::enPrgCtrl::Defeat);
    EXPECT_FALSE(w.engine->pControlBox->pEnabled);
    EXPECT_EQ(w.raceCamera->pPrgCtrl, clMainCamera::enPrgCtrl::Move);
    EXPECT_EQ(w.player->pPrgCtrl, clPlayer::enPrgCtrl::Goal);
    // No frame has run since the goal was reached: the engine is already in Defeat, but the end
    // state of the game is not yet written.
    EXPECT_EQ(clGameData::pGame.pEndState, clGameData::enGameEnd::Null);
}

} // namespace
