// The skier's movement, ramps, the front check; the boat; the race camera; the race display.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/destruct/breakable_part.h"
#include "engine/path/spline.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/text_mesh.h"
#include "level/clHazard.h"
#include "race/clBoat.h"
#include "race/clInterface.h"
#include "race/clPlayer.h"
#include "race_world.h"
#include "ui/framework/clMenuGauge.h"

namespace {

// Angles are read back in the range 0 to 360, so a tilt of -8 arrives as 352; this turns it into
// -8 again. Exactly 180 is left as it is.
float mSigned(float aDegrees) {
    return aDegrees > 180 ? aDegrees - 360 : aDegrees;
}

// The frame between creating and enabling lets the new objects start first. Movement begins with
// the enabling, so the frame counts in the tests run from the return of this function. The scene
// owns the skier, which must not be used after the world is gone.
clPlayer* mSkier(RaceWorld& w) {
    auto* p = eng::instantiate("Game/Players/Player")->getComponent<clPlayer>();
    w.frame();
    p->mEnabled(true);
    return p;
}

// Speed rises by 8 each second. Over two seconds that covers about 16 units, so the bound of 10 on
// z is a loose one.
TEST(Skier, ReachesHalfSpeedAfterOneSecondAndFullAfterTwo) {
    RaceWorld w;
    clPlayer* p = mSkier(w);
    w.frames(60);
    EXPECT_NEAR(p->pSpeed.pValue, 8, 1e-3f);
    EXPECT_NEAR(clGameData::pGame.pSpeed, 8, 1e-3f);
    w.frames(60);
    EXPECT_NEAR(p->pSpeed.pValue, 16, 1e-3f);
    // Straight ahead: along z only, published for the camera and the engine.
    EXPECT_NEAR(clGameData::pPlayer.pPosition.x, 0, 1e-5f);
    EXPECT_GT(clGameData::pPlayer.pPosition.z, 10);
}

// Four seconds on one heading are enough to reach the edge and press against it. The second half
// starts from the right edge, so it also shows that the skier can leave the limit and cross to the
// other side.
TEST(Skier, HeldInsideTheLanesWhateverTheHeading) {
    RaceWorld w;
    clPlayer* p = mSkier(w);
    p->mSetDirection(25);
    w.frames(240);
    EXPECT_FLOAT_EQ(clGameData::pPlayer.pPosition.x, 2.0f);
    p->mSetDirection(-25);
    w.frames(240);
    EXPECT_FLOAT_EQ(clGameData::pPlayer.pPosition.x, -2.0f);
}

TEST(Skier, LeavingARampOfHeightOneReachesTheWaterOnThe35thFrame) {
    RaceWorld w;
    clPlayer* p = mSkier(w);
    p->pReal.pTransform->setPosition({0, 1, 0});
    p->pGround.pFound = true;
    int landed = 0;
    for (int f = 1; f <= 60 && !landed; ++f) {
        w.frame();
        // Compared exactly, so landing has to set the height to zero and not just come close. The
        // loop ends at the first such frame; if there is none within 60, landed stays 0 and the
        // check fails.
        if (p->pReal.pTransform->position().y == 0.0f) landed = f;
    }
    EXPECT_EQ(landed, 35);
    EXPECT_FALSE(p->pGround.pFound);
}

TEST(Skier, RampLiftsTheSkier) {
    RaceWorld w;
    eng::GameObject* ramp = eng::scene().createObject("Ramp");
    ramp->setLayer(eng::LayerMask::nameToLayer("Ground"));
    // Centred at 0.5 and 1 high, the box has its top at height 1; 4 deep around z 6, it reaches
    // from z 4 to 8. The skier rides over it and is back on the water before the 120 frames are
    // up.
    ramp->transform().setPosition({0, 0.5f, 6});
    ramp->addComponent<eng::BoxCollider>(eng::Vec3(4, 1, 4));
    clPlayer* p = mSkier(w);
    float highest = 0;
    for (int f = 0; f < 120; ++f) {
        w.frame();
        highest = std::max(highest, p->pReal.pTransform->position().y);
    }
    EXPECT_NEAR(highest, 0.8f, 1e-4f); // the ramp's top, less the 0.2 the skis sink in
    EXPECT_EQ(p->pReal.pTransform->position().y, 0.0f);
}

TEST(Skier, HazardHitByBothRaysBreaksOnceAndKnocksOffHalfTheChain) {
    RaceWorld w;
    eng::GameObject* rock = eng::scene().createObject("Rock");
    rock->setTag("Hazard");
    rock->setLayer(eng::LayerMask::nameToLayer("Solid"));
    rock->transform().setPosition({0, 1, 8});
    auto* box = rock->addComponent<eng::BoxCollider>(eng::Vec3(2, 2, 1));
    auto* hazard = rock->addComponent<clHazardStill>();
    auto* part = rock->addComponent<eng::BreakablePart>(1000.0f);
    hazard->pBreakableParts = {eng::Ref<eng::BreakablePart>(part)};
    clPlayer* p = mSkier(w);
    // Four swimmers make the count telling: one hit leaves 2, while halving the chain twice would
    // leave 1.
    for (int i = 0; i < 4; ++i) {
        eng::GameObject* o = eng::scene().createObject("Swimmer");
        clPlayer::stSwimmer s;
        s.pCtrl = clPlayer::enSwimCtrl::Trail;
        s.pTransform = eng::Ref<eng::GameObject>(o);
        p->pSwimmers.push_back(s);
    }
    w.frames(120);
    EXPECT_FALSE(box->enabled());
    // An exact value, because a second hit counted for the same rock would add to the damage.
    EXPECT_FLOAT_EQ(part->damage(), 100.0f);
    EXPECT_EQ(p->pSwimmers.size(), 2u);
    EXPECT_TRUE(w.raceCamera->pShake.pEnabled || w.raceCamera->pShake.pIntensity <= 0);
}

// Starts 0.1 short of the mark. From rest, gaining 8 a second, the skier needs about ten frames to
// cross it, which leaves some twenty for the anchor to be handed over and reach its place beside
// the skier.
TEST(Skier, LetsGoOfTheRopeAtZ350) {
    RaceWorld w;
    clPlayer* p = mSkier(w);
    p->pReal.pTransform->setPosition({0, 0, 349.9f});
    w.frames(30);
    EXPECT_EQ(p->pRopeAnchor->parent(), p->pReal.pTransform);
    EXPECT_NEAR(p->pRopeAnchor->localPosition().x, -5, 1e-4f);
    EXPECT_NEAR(p->pRopeAnchor->localPosition().y, 0, 1e-4f);
}

// The boat waits in Idle until it is told to move, so its depth is noted before that. It gains
// speed at the skier's rate, 8 after one second and 16 after two, and the raised bow is a negative
// turn about x.
TEST(Boat, EightUnitsASecondAndTheBowUpAfterOneSecond) {
    RaceWorld w;
    auto* boat = eng::instantiate("Game/Boats/Boat_00")->getComponent<clBoat>();
    w.frame();
    EXPECT_EQ(boat->pPrgCtrl, clBoat::enPrgCtrl::Idle);
    const float z0 = boat->transform().position().z;
    boat->pPrgCtrl = clBoat::enPrgCtrl::Move;
    w.frames(60);
    EXPECT_NEAR(boat->pSpeed.pValue, 8, 1e-3f);
    EXPECT_NEAR(mSigned(boat->pVisual.pTransform->localEulerAngles().x), -8, 1e-3f);
    EXPECT_GT(boat->transform().position().z - z0, 2.5f);
    // The wake keeps its own height, six units behind, centred on the boat.
    const eng::Vec3 b = boat->pVisual.pTransform->position(), t = boat->pTrail->position();
    EXPECT_NEAR(t.z, b.z - 6, 1e-4f);
    EXPECT_NEAR(t.x, b.x, 1e-4f);
    w.frames(60);
    EXPECT_NEAR(boat->pSpeed.pValue, 16, 1e-3f);
}

TEST(Boat, SevenCoursesSevenBoatsEachOnItsOwnPath) {
    RaceWorld w;
    std::set<float> paths;
    for (int i = 0; i < 7; ++i) {
        eng::GameObject* o = eng::instantiate("Game/Boats/Boat_0" + std::to_string(i));
        ASSERT_NE(o, nullptr) << i;
        auto* boat = o->getComponent<clBoat>();
        ASSERT_NE(boat, nullptr);
        ASSERT_TRUE(boat->pFollower && boat->pComputer && boat->pRopeAnchor && boat->pTrail &&
                    boat->pVisual.pBobbing);
        // Samples each path a tenth of the way along. The set drops equal values, so its size is 7
        // only if all the paths differ at that point.
        paths.insert(boat->pComputer->spline.evaluate(0.1).x);
    }
    EXPECT_EQ(paths.size(), 7u);
    EXPECT_EQ(eng::instantiate("Game/Boats/Boat_07"), nullptr);
}

// The first frame shows the camera at rest in its starting place; it moves only after the call.
// The tilt is read after 60 frames, the final height and depth after 260, when the move has to be
// over.
TEST(RaceCamera, TipsDown11AndAHalfDegreesInTheFirstSecond) {
    RaceWorld w;
    w.frame();
    EXPECT_EQ(w.raceCamera->transform().position(), eng::Vec3(0, 1.9f, -10));
    w.raceCamera->mSetCtrlToMove();
    w.frames(60);
    EXPECT_NEAR(mSigned(w.raceCamera->transform().eulerAngles().x), 11.5f, 1e-3f);
    w.frames(200);
    EXPECT_NEAR(w.raceCamera->transform().position().y, 4, 1e-4f);
    EXPECT_NEAR(w.raceCamera->transform().position().z, -9, 1e-4f);
}

TEST(RaceCamera, HazardShakeLastsAboutTenFramesAndRestoresTheRotation) {
    RaceWorld w;
    w.frame();
    const eng::Quat before = w.raceCamera->transform().rotation();
    // The length fits an intensity of 0.05 that falls by 0.005 a frame: ten frames. The second
    // call's 0.5 and 0.001 would last far beyond the 30 frames of the loop, so the upper limit
    // below fails if it takes over.
    w.raceCamera->mSetShake(2, 0.05f, 0.005f, 0);
    w.raceCamera->mSetShake(1, 0.5f, 0.001f, 0); // ignored while one runs
    int jittered = 0;
    for (int f = 0; f < 30 && w.raceCamera->pShake.pEnabled; ++f) {
        w.frame();
        if (w.raceCamera->pShake.pEnabled) ++jittered;
    }
    EXPECT_GE(jittered, 10);
    EXPECT_LE(jittered, 11);
    EXPECT_LT(eng::angleBetween(before, w.raceCamera->transform().rotation()), 1e-3f);
}

TEST(RaceDisplay, LevelNumbersOutcomesAndProgress) {
    RaceWorld w;
    clGameData::pStage.pDisplay = 7;
    auto* ui = eng::instantiate("Game/Interface")->getComponent<clInterface>();
    w.frame();
    EXPECT_EQ(ui->txtLevelCurrent->text, "7");
    EXPECT_EQ(ui->txtLevelNext->text, "8");
    EXPECT_EQ(ui->txtPoints->text, "0");
    EXPECT_EQ(ui->txtOutcomeBold->text, "");
    clGameData::pGame.pRunning = true;
    clGameData::pStage.pProgress = 0.4f;
    w.frame();
    EXPECT_FLOAT_EQ(ui->gaugeProgress->value, 0.4f);
    // Once the run stops, the gauge must hold its last value: the 0.9 set here is not shown and
    // 0.4 stays.
    clGameData::pGame.pRunning = false;
    clGameData::pStage.pProgress = 0.9f;
    w.frame();
    EXPECT_FLOAT_EQ(ui->gaugeProgress->value, 0.4f);

    const std::set<std::string> wins{"Impressive!", "Incredible!", "Fantastic!",
                                     "Wonderful!",  "Awesome!",    "Well done!"};
    std::set<std::string> seen;
    // The bold text varies from call to call, so the event is repeated often enough to meet all
    // six. Comparing whole sets catches a text that never appears as well as one that is not
    // expected.
    for (int i = 0; i < 60; ++i) {
        ui->LevelCompletedEvent();
        seen.insert(ui->txtOutcomeBold->text);
        EXPECT_EQ(ui->txtOutcomeRegular->text, "Level completed!");
    }
    EXPECT_EQ(seen, wins);
    const std::set<std::string> losses{"So close!", "Pretty close!", "Almost!"};
    // Emptied so that the winning texts do not count among the losing ones. Three texts need fewer
    // repeats than six.
    seen.clear();
    for (int i = 0; i < 30; ++i) {
        ui->LevelFailedEvent();
        seen.insert(ui->txtOutcomeBold->text);
        EXPECT_EQ(ui->txtOutcomeRegular->text, "Try again!");
    }
    EXPECT_EQ(seen, losses);
}

} // namespace
