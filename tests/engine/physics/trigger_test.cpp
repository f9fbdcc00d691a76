/*
 * Checks when overlapping colliders tell their objects about a contact. Listeners write a line
 * into a log shared by the whole fixture; a test places or switches colliders, runs a frame, and
 * then reads the log. Contacts are judged as frames run, so each change needs a frame before its
 * effect can be checked. Clearing the log between steps separates new contacts from old ones.
 */
#include <string>
#include <vector>

#include "physics_test_support.h"

namespace {
using eng::BoxCollider;
using eng::SphereCollider;
using eng::Vec3;
using phys_test::PhysicsTest;

// Writes "<own object> touched <other object>" for every contact it hears.
struct ContactLog : eng::Component {
    // Not owned; it points at the fixture's log, which all listeners of a test share in order of
    // delivery.
    std::vector<std::string>* out;
    explicit ContactLog(std::vector<std::string>* o) : out(o) {}
    void onTriggerEnter(eng::Component& other) override {
        out->push_back(gameObject().name() + ">" + other.gameObject().name());
    }
};

class TriggerTest : public PhysicsTest {
protected:
    std::vector<std::string> log;
    // Adds no collider, so the object hears nothing until the test gives it one.
    eng::GameObject* listener(const char* name, Vec3 pos) {
        auto* o = object(name, pos);
        o->addComponent<ContactLog>(&log);
        return o;
    }
};

TEST_F(TriggerTest, BothObjectsHearOnceWhenOverlapBegins) {
    auto* skier = listener("Skier", {0, 0, 0});
    auto* body = skier->addComponent<SphereCollider>(0.5f, Vec3(0), true);
    auto* swimmer = listener("Swimmer", {0, 0, 5});
    swimmer->addComponent<BoxCollider>(Vec3(1));
    swimmer->addComponent<ContactLog>(&log); // every component of the object hears it

    frame();
    EXPECT_TRUE(log.empty());
    // The sphere now reaches z = 4.7, past the swimmer's near face at 4.5.
    skier->transform().setPosition({0, 0, 4.2f});
    frame();
    // Three lines: one from the skier's single log and two from the swimmer, which carries two.
    EXPECT_EQ(log, (std::vector<std::string>{"Skier>Swimmer", "Swimmer>Skier", "Swimmer>Skier"}));
    log.clear();
    frame();
    frame();
    EXPECT_TRUE(log.empty()) << "staying inside is not a new contact";

    skier->transform().setPosition({0, 0, 8});
    // This frame sees the pair apart. Without it, the move to z = 5 would count as staying inside.
    frame();
    skier->transform().setPosition({0, 0, 5});
    frame();
    EXPECT_EQ(log.size(), 3u) << "leaving and coming back enters again";
    (void)body;
}

// A is a box of size 2 at the origin with its face at x = 1. B is a unit box or, with bSphere, a
// sphere of radius 0.5.
struct PairCase {
    const char* name;
    bool aTrigger, bTrigger;
    Vec3 bPos, bEuler, bScale;
    bool bSphere;
    bool contact;
};

class TriggerPairTest : public TriggerTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(TriggerPairTest, ContactOnlyForOverlappingPairWithATrigger) {
    const PairCase& c = GetParam();
    auto* a = listener("A", {0, 0, 0});
    a->addComponent<BoxCollider>(Vec3(2), Vec3(0), c.aTrigger);
    auto* b = listener("B", c.bPos);
    b->transform().setEulerAngles(c.bEuler);
    b->transform().setLocalScale(c.bScale);
    if (c.bSphere)
        b->addComponent<SphereCollider>(0.5f, Vec3(0), c.bTrigger);
    else
        b->addComponent<BoxCollider>(Vec3(1), Vec3(0), c.bTrigger);
    frame();
    // One contact makes two lines, one from each object.
    EXPECT_EQ(log.size(), c.contact ? 2u : 0u);
}

// Along x, B touches when its position less its reach is below 1: 1.4 - 0.5 = 0.9 touches, 1.6 -
// 0.5 = 1.1 does not. Turned, 1.65 - 0.707 = 0.94 touches and 1.75 - 0.707 = 1.04 does not. At
// scale 2 the reach is 1, so 1.9 touches for both shapes.
INSTANTIATE_TEST_SUITE_P(
    Pairs, TriggerPairTest,
    ::testing::Values(
        PairCase{"BoxTriggerBoxSolid", true, false, {1.4f, 0, 0}, {}, {1, 1, 1}, false, true},
        PairCase{"SolidSolidNever", false, false, {1.4f, 0, 0}, {}, {1, 1, 1}, false, false},
        PairCase{"TriggerTrigger", true, true, {1.4f, 0, 0}, {}, {1, 1, 1}, false, true},
        PairCase{"BoxApart", true, false, {1.6f, 0, 0}, {}, {1, 1, 1}, false, false},
        // Turned 45 degrees the unit box reaches sqrt(0.5) = 0.707 from its centre.
        PairCase{"RotatedBoxReaches", true, false, {1.65f, 0, 0}, {0, 45, 0}, {1, 1, 1}, false, true},
        PairCase{"RotatedBoxShort", true, false, {1.75f, 0, 0}, {0, 45, 0}, {1, 1, 1}, false, false},
        PairCase{"ScaledBoxReaches", true, false, {1.9f, 0, 0}, {}, {2, 1, 1}, false, true},
        // Box corner (1, 1, 0): a sphere at (1.4, 1.4) is 0.57 away, though the bounds meet.
        PairCase{"SphereNearCornerApart", false, true, {1.4f, 1.4f, 0}, {}, {1, 1, 1}, true, false},
        PairCase{"SphereOnFace", false, true, {1.45f, 0, 0}, {}, {1, 1, 1}, true, true},
        PairCase{"ScaledSphere", false, true, {1.9f, 0, 0}, {}, {2, 1, 1}, true, true},
        PairCase{"SphereInside", false, true, {0, 0, 0}, {}, {1, 1, 1}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, DisabledInactiveAndSameObjectCollidersGiveNoContact) {
    auto* a = listener("A", {0, 0, 0});
    auto* trig = a->addComponent<BoxCollider>(Vec3(2), Vec3(0), true);
    a->addComponent<SphereCollider>(1.0f); // same object: never a contact
    auto* b = listener("B", {1, 0, 0});
    auto* solid = b->addComponent<BoxCollider>(Vec3(1));

    solid->setEnabled(false);
    // B's box overlaps A's trigger throughout; in this frame its collider is off, and in the next
    // its whole object is inactive.
    frame();
    b->setActive(false);
    solid->setEnabled(true);
    frame();
    EXPECT_TRUE(log.empty());

    b->setActive(true);
    frame();
    // Only A's trigger with B's box counts. A's sphere also overlaps B, but neither of those two
    // is a trigger.
    EXPECT_EQ(log.size(), 2u);
    log.clear();

    // Switching the collider off and on again while overlapping counts as a new contact,
    // as a pooled swimmer that is handed out again expects.
    trig->setEnabled(false);
    // The pair must be seen apart for one frame, or switching back on would go unnoticed.
    frame();
    trig->setEnabled(true);
    frame();
    EXPECT_EQ(log.size(), 2u);
}

// Switches the other collider off from inside the contact, as the skier does with a swimmer.
struct Grabber : eng::Component {
    int heard = 0;
    void onTriggerEnter(eng::Component& other) override {
        ++heard;
        // Here other is the collider itself, so this takes it out of the contacts while they are
        // still being delivered.
        other.setEnabled(false);
    }
};

TEST_F(TriggerTest, HandlerSwitchingCollidersOffStopsLaterContacts) {
    auto* skier = object("Skier", {0, 0, 0});
    skier->addComponent<SphereCollider>(1.0f, Vec3(0), true);
    auto* grab = skier->addComponent<Grabber>();
    std::vector<eng::Collider*> swimmers;
    for (int i = 0; i < 3; ++i)
        swimmers.push_back(
            object("Swimmer", {0.2f * static_cast<float>(i), 0, 0})->addComponent<SphereCollider>(0.3f));
    frame();
    // All three lie within the skier's radius of 1. Switching one off during its contact must not
    // cost the others theirs.
    EXPECT_EQ(grab->heard, 3);
    for (auto* s : swimmers)
        EXPECT_FALSE(s->enabled());
    // The swimmers are still in place but switched off, so the count stays at 3.
    frame();
    EXPECT_EQ(grab->heard, 3);
}

TEST_F(TriggerTest, ManyCollidersEachPairOnce) {
    // A row of 40 triggers one unit apart, each touching its neighbours only.
    for (int i = 0; i < 40; ++i)
        listener("T", {static_cast<float>(i), 0, 0})->addComponent<BoxCollider>(Vec3(1.1f), Vec3(0), true);
    frame();
    // Boxes 1.1 wide overlap at distance 1 but not at 2, so 40 in a row make 39 pairs, each heard
    // by both sides: 78 lines.
    EXPECT_EQ(log.size(), 2u * 39u);
    log.clear();
    frame();
    EXPECT_TRUE(log.empty());
}

} // namespace
