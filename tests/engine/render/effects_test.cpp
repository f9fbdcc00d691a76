/*
 * Runs trails and particle systems through real engine frames of a fixed 1/60 s and checks what
 * they leave behind. With the step fixed, times turn into frame counts and distances into numbers
 * of points or particles that can be worked out beforehand. A moving component drives the effects
 * that depend on the way travelled; the others stand still and depend on time alone. Each test has
 * its own Context, so no clock or scene carries over.
 */
#include <gtest/gtest.h>

#include "engine/app/frame_loop.h"
#include "engine/core/context.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

void frames(eng::Context& ctx, int n) {
    for (int i = 0; i < n; ++i)
        eng::runFrame(ctx, kDt);
}

struct Mover : eng::Component {
    eng::Vec3 velocity{0, 0, 6};
    // Moves by velocity times the frame's time, 0.1 units a frame at the default 6 units a second.
    void update() override { transform().translate(velocity * eng::time().deltaTime, eng::Space::World); }
};

TEST(Trail, KeepsTimedPointsOldestFirstAndForgetsOldOnes) {
    eng::Context ctx{1};
    eng::GameObject* o = eng::scene().createObject("Skier");
    auto* mover = o->addComponent<Mover>();
    auto* trail = o->addComponent<eng::TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.25f; // 6 units/s at 60 fps: a point every third frame
    frames(ctx, 60);
    const auto& pts = trail->points();
    // A point every 0.3 units is one every 0.05 s, so 0.5 s holds about ten; eight leaves room at
    // both ends.
    ASSERT_GE(pts.size(), 8u);
    for (std::size_t i = 1; i < pts.size(); ++i) {
        EXPECT_LT(pts[i - 1].time, pts[i].time);
        EXPECT_LT(pts[i - 1].position.z, pts[i].position.z);
        EXPECT_GE(glm::distance(pts[i - 1].position, pts[i].position), trail->minVertexDistance - 1e-4f);
    }
    EXPECT_GT(pts.front().time, eng::time().time - 0.5); // nothing older than the trail's time
    // The newest point may trail the object by the two frames, 0.2 units, that have not yet
    // reached the minimum distance.
    EXPECT_NEAR(pts.back().position.z, o->transform().position().z, 0.25f);
    eng::Vec3 buf[100];
    std::size_t n = trail->getPositions(buf, 100);
    ASSERT_EQ(n, pts.size());
    EXPECT_EQ(buf[0], pts.front().position);

    // Standing still lays nothing new; the old points run out.
    mover->velocity = eng::Vec3(0);
    // The trail's 0.5 s is 30 frames, and one more carries the old points past it.
    frames(ctx, 31);
    EXPECT_LE(trail->positionCount(), 1);
    trail->clear();
    EXPECT_EQ(trail->positionCount(), 0);
    // Stopped after the clear, so the count of 0 shows that moving lays nothing while emitting is
    // off.
    trail->emitting = false;
    mover->velocity = eng::Vec3(0, 0, 6);
    frames(ctx, 10);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST(Trail, NumbersItsPointsInTheOrderLaid) {
    eng::Context ctx{1};
    eng::GameObject* o = eng::scene().createObject("Boat");
    o->addComponent<Mover>();
    auto* trail = o->addComponent<eng::TrailRenderer>();
    trail->time = 0.3f;
    trail->minVertexDistance = 0.25f;
    frames(ctx, 60); // long enough that the first points have run out
    const auto& pts = trail->points();
    ASSERT_GE(pts.size(), 3u);
    // Numbers are not handed out afresh when old points run out: the first point laid has gone, so
    // the front is past 0, and the rest follow without a gap.
    EXPECT_GT(pts.front().serial, 0u);
    for (std::size_t i = 1; i < pts.size(); ++i)
        EXPECT_EQ(pts[i].serial, pts[i - 1].serial + 1);
}

TEST(Particles, SprayByTheWayTravelledNotWhileStandingOrJumping) {
    eng::Context ctx{1};
    eng::GameObject* o = eng::scene().createObject("Ski");
    auto* mover = o->addComponent<Mover>(); // 6 units a second
    auto* ps = o->addComponent<eng::ParticleSystem>();
    ps->emissionRate = 0;
    ps->emissionPerUnit = 2;
    // Outlasts the test's 92 frames, so a change in the count can only come from emission; with no
    // start speed the particles stay where they were born.
    ps->startLifetime = 10;
    ps->startSpeed = 0;
    frames(ctx, 60);
    EXPECT_NEAR(ps->particleCount(), 12, 1); // 6 units at 2 a unit
    // Strung out along the way, behind the emitter.
    for (const auto& p : ps->particles())
        EXPECT_LE(p.position.z, o->transform().position().z + 1e-4f);
    mover->velocity = eng::Vec3(0);
    frames(ctx, 30);
    EXPECT_NEAR(ps->particleCount(), 12, 1);
    // Counted as travel, the jump of about 494 units would give some 988 particles.
    o->transform().setPosition(eng::Vec3(0, 0, 500)); // put back at a start: no spray all the way
    frames(ctx, 2);
    EXPECT_NEAR(ps->particleCount(), 12, 1);
}

struct Timeline {
    float seconds;
    bool alive, emitting, hasParticles;
};

// Emission runs from the delay's end at 0.5 s to 2.5 s, and particles born last live one second
// more, to 3.5 s. The steps probe just before and after each of these moments.
TEST(Particles, TimedEffectEndsAfterDelayDurationAndLifetime) {
    eng::Context ctx{1};
    auto* ps = eng::scene().createObject("Splash")->addComponent<eng::ParticleSystem>();
    ps->duration = 2.0f;
    ps->startLifetime = 1.0f;
    ps->startDelay = 0.5f;
    ps->loop = false;
    ps->emissionRate = 60;
    ps->play();
    // Frames of 1/60 s; the checks are at whole frames.
    const Timeline steps[] = {
        {0.4f, true, false, false},  // waiting out the delay
        {1.0f, true, true, true},    // emitting
        {2.45f, true, true, true},   // the last moments of emission
        {2.6f, true, false, true},   // emission over, particles still live
        {3.45f, true, false, true},  // the last particles are nearly done
        {3.5f, false, false, false}, // finished
    };
    int done = 0;
    for (const auto& s : steps) {
        // Rounded, since a product such as 2.45 x 60 may land just under 147 and lose a frame if
        // cut. Only the frames since the last step are run.
        int target = static_cast<int>(std::lround(s.seconds * 60));
        frames(ctx, target - done);
        done = target;
        SCOPED_TRACE(s.seconds);
        EXPECT_EQ(ps->isAlive(), s.alive);
        EXPECT_EQ(ps->isEmitting(), s.emitting);
        EXPECT_EQ(ps->particleCount() > 0, s.hasParticles);
    }
    for (const auto& p : ps->particles())
        EXPECT_LT(p.age, p.lifetime);
}

TEST(Particles, BurstsRateAndStopping) {
    eng::Context ctx{1};
    auto* ps = eng::scene().createObject("Confetti")->addComponent<eng::ParticleSystem>();
    ps->duration = 1.0f;
    ps->loop = true;
    ps->emissionRate = 0;
    ps->startLifetime = 0.5f;
    ps->bursts = {{0.0f, 30}};
    ps->play();
    frames(ctx, 1);
    EXPECT_EQ(ps->particleCount(), 30);
    // Frame 45 is 0.75 s: the burst's 0.5 s are over and the one-second cycle is not. Twenty
    // frames on, at 1.08 s, the next burst is out.
    frames(ctx, 44);
    EXPECT_EQ(ps->particleCount(), 0); // between cycles
    frames(ctx, 20);
    EXPECT_EQ(ps->particleCount(), 30); // the next cycle's burst

    ps->bursts.clear();
    ps->emissionRate = 30;
    frames(ctx, 60);
    EXPECT_NEAR(ps->particleCount(), 15, 1); // rate x lifetime in the steady state
    ps->stopEmitting();
    // Stopping emission ends playing at once, but the system stays alive until its last particles
    // have run out, at most 30 frames later.
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isAlive());
    frames(ctx, 31);
    EXPECT_FALSE(ps->isAlive());

    ps->play();
    ps->emit(5);
    // Exactly five, though the rate is still 30: no frame has run since play, and emit adds its
    // particles at once.
    EXPECT_EQ(ps->particleCount(), 5);
    ps->stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST(Particles, GravityPullsDownAndSameSeedRepeats) {
    // Each run builds a whole new Context, and the positions are copied out before it goes.
    // Lifetimes of 3 s outlast the 1.5 s run, so all 20 particles can be compared, in order and
    // exactly.
    auto run = [](std::uint32_t seed) {
        eng::Context ctx{1};
        auto* ps = eng::scene().createObject("Debris")->addComponent<eng::ParticleSystem>();
        ps->seed = seed;
        ps->emissionRate = 0;
        ps->bursts = {{0, 20}};
        ps->startSpeed = 4;
        ps->startLifetime = 3;
        ps->gravity = 1;
        ps->shape = eng::ParticleSystem::Shape::Hemisphere;
        frames(ctx, 90);
        std::vector<eng::Vec3> out;
        for (const auto& p : ps->particles())
            out.push_back(p.position);
        return out;
    };
    auto a = run(7), b = run(7), c = run(8);
    ASSERT_EQ(a.size(), 20u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    int below = 0;
    for (const auto& p : a)
        below += p.y < 0 ? 1 : 0;
    EXPECT_GT(below, 10); // after 1.5 s at 4 units/s up at most, gravity has won
}

} // namespace
