/*
 * Drives a small scene through engine frames and checks when component hooks run, when destruction
 * takes effect, and what lookups and transforms answer after each change. Small components append
 * their tag and hook name to one shared list, and the tests compare that list with the exact order
 * expected. The fixture empties the list before each test and steps time by a sixtieth of a second
 * per frame. Messages by name, routines, the random generator and the rotation conventions are
 * checked here as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/frame_loop.h"
#include "engine/core/context.h"
#include "engine/core/messages.h"
#include "engine/core/resources.h"

namespace {

// Shared by all the recording components. Some tests clear it again midway, to compare only the
// calls made after that point.
std::vector<std::string> gCalls;

// Overrides the per-frame hooks as well as the lifecycle ones, so a missing, repeated or misplaced
// call shows up in gCalls.
struct Recorder : eng::Component {
    std::string tag;
    explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
    void awake() override { gCalls.push_back(tag + ".awake"); }
    void onEnable() override { gCalls.push_back(tag + ".enable"); }
    void start() override { gCalls.push_back(tag + ".start"); }
    void update() override { gCalls.push_back(tag + ".update"); }
    void lateUpdate() override { gCalls.push_back(tag + ".late"); }
    void onGui() override { gCalls.push_back(tag + ".gui"); }
    void onDisable() override { gCalls.push_back(tag + ".disable"); }
    void onDestroy() override { gCalls.push_back(tag + ".destroy"); }
};

struct Greeter : eng::Component {
    int hellos = 0;
    int last = 0;
    void UMSG_HELLO() { ++hellos; }
    void UMSG_VALUE(int v) { last = v; }
    ENG_MESSAGE_TABLE(Greeter)
};
// The initializer runs before main and enters both methods under the names that sendMessage looks
// up. The bool exists only to give that code a place to run.
const bool kGreeterTable = [] {
    eng::MessageTable::of<Greeter>()
        .add("UMSG_HELLO", &Greeter::UMSG_HELLO)
        .add("UMSG_VALUE", &Greeter::UMSG_VALUE);
    return true;
}();

// Builds a parent with one child, each with its own tag, so the order in which a template's tree
// wakes can be read from the list.
void buildPair(eng::GameObject& root) {
    root.addComponent<Recorder>("parent");
    auto* child = root.scene().createObject("Child", &root.transform());
    child->addComponent<Recorder>("child");
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        gCalls.clear();
        // Has to be registered before instantiate() asks for this path. The object's name is the
        // last part of the path, "Pair".
        eng::Resources::registerTemplate("Test/Pair", &buildPair);
    }
    eng::Context ctx{1};
    void frame() { eng::runFrame(ctx, 1.0f / 60.0f); }
};

TEST_F(SceneTest, FrameRunsHooksInContractOrder) {
    auto* o = ctx.scene().createObject("A");
    o->addComponent<Recorder>("a");
    // With no owner and no delay the call runs in the same frame, after the updates and before the
    // late updates.
    ctx.scheduler().invoke(nullptr, 0.0f, [] { gCalls.push_back("scheduled"); });
    frame();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.awake", "a.enable", "a.start", "a.update", "scheduled",
                                                "a.late", "a.gui"}));
}

TEST_F(SceneTest, TemplateWakesWholeTreeInTreeOrderAndMissingPathIsNone) {
    auto* o = eng::instantiate("Test/Pair");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->name(), "Pair");
    // No frame has run yet: waking and enabling happen inside instantiate(), and start waits for
    // the next frame. The parent is enabled before the child wakes.
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"parent.awake", "parent.enable", "child.awake", "child.enable"}));
    EXPECT_EQ(eng::instantiate("Test/Missing"), nullptr);
}

TEST_F(SceneTest, DestroyIsDeferredAndHandlesSeeItAtOnce) {
    auto* o = eng::instantiate("Test/Pair");
    eng::Ref<eng::GameObject> ref(o);
    frame();
    // Drops the calls from waking and the first frame, so that only those caused by the
    // destruction are compared.
    gCalls.clear();
    eng::destroy(o);
    // The handle goes dead as soon as destroy() is called, while the hooks run only in endFrame().
    // Code holding a Ref therefore never sees an object that is waiting to be removed.
    EXPECT_FALSE(ref.alive());
    EXPECT_TRUE(gCalls.empty());
    ctx.scene().endFrame();
    // Each object finishes both hooks before the next begins, parent first.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"parent.disable", "parent.destroy", "child.disable",
                                                "child.destroy"}));
    EXPECT_EQ(ctx.scene().find("Pair"), nullptr);
}

TEST_F(SceneTest, DestroyAfterDelayUsesGameTime) {
    auto* o = ctx.scene().createObject("Later");
    eng::destroy(o, 0.5f);
    // Half a second is 30 frames of 1/60 s, so the object is still found after 29 and gone after
    // the next.
    for (int i = 0; i < 29; ++i)
        frame();
    EXPECT_NE(ctx.scene().find("Later"), nullptr);
    frame();
    EXPECT_EQ(ctx.scene().find("Later"), nullptr);
}

TEST_F(SceneTest, InactiveObjectsSkipHooksAndKeepState) {
    auto* o = ctx.scene().createObject("A");
    o->setActive(false);
    // Added to an inactive object, the component does not even wake. All of its first hooks come
    // once the object is active.
    o->addComponent<Recorder>("a");
    frame();
    EXPECT_TRUE(gCalls.empty());
    o->setActive(true);
    frame();
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"a.awake", "a.enable", "a.start", "a.update", "a.late", "a.gui"}));
}

TEST_F(SceneTest, FindByNameAndRootPath) {
    auto* loader = ctx.scene().createObject("Loader");
    // A second Loader below the root level. A leading slash matches root objects only, and
    // "Holder/Loader" walks down from the parent.
    auto* nested = ctx.scene().createObject("Loader", &ctx.scene().createObject("Holder")->transform());
    EXPECT_EQ(ctx.scene().find("/Loader"), loader);
    EXPECT_EQ(ctx.scene().find("Holder/Loader"), nested);
    eng::destroy(loader);
    ctx.scene().endFrame();
    EXPECT_EQ(ctx.scene().find("/Loader"), nullptr);
    // Without a slash the name is looked for at every depth, so the nested one answers once the
    // root one is gone.
    EXPECT_EQ(ctx.scene().find("Loader"), nested);
}

TEST_F(SceneTest, MessagesByMethodName) {
    auto* o = ctx.scene().createObject("A");
    auto* g = o->addComponent<Greeter>();
    // The result tells whether a component took the message, so an unknown name gives false and
    // not an error.
    EXPECT_TRUE(o->sendMessage("UMSG_HELLO"));
    EXPECT_TRUE(o->sendMessage("UMSG_VALUE", 7));
    EXPECT_FALSE(o->sendMessage("UMSG_UNKNOWN"));
    EXPECT_EQ(g->hellos, 1);
    EXPECT_EQ(g->last, 7);
}

// Never ends by itself and stops only with its owner. It keeps a reference to the caller's
// counter, which must therefore live until the owner is destroyed.
eng::Routine countFrames(int& n) {
    for (;;) {
        ++n;
        co_await eng::nextFrame();
    }
}
eng::Routine waitHalfSecond(bool& done) {
    co_await eng::seconds(0.5f);
    done = true;
}

TEST_F(SceneTest, RoutinesResumeBetweenFramesAndStopWithTheirOwner) {
    auto* o = ctx.scene().createObject("A");
    auto* r = o->addComponent<Recorder>();
    int n = 0;
    bool done = false;
    ctx.scheduler().start(r, countFrames(n));
    ctx.scheduler().start(r, waitHalfSecond(done));
    EXPECT_EQ(n, 1); // ran to its first wait at once
    for (int i = 0; i < 30; ++i)
        frame();
    // One count when it was started and one for each of the 30 frames. Those frames also make up
    // the half second the other routine waits for.
    EXPECT_EQ(n, 31);
    EXPECT_TRUE(done);
    eng::destroy(o);
    // Not even the frame right after destroy() resumes the routine, so the count stays at 31.
    frame();
    frame();
    EXPECT_EQ(n, 31);
    EXPECT_EQ(ctx.scheduler().pending(), 0u);
}

TEST_F(SceneTest, TransformHierarchyKeepsWorldPose) {
    auto* p = ctx.scene().createObject("P");
    auto* c = ctx.scene().createObject("C");
    p->transform().setPosition({1, 2, 3});
    p->transform().setLocalEulerAngles({0, 90, 0});
    c->transform().setPosition({1, 2, 4});
    // With one argument setParent keeps the world pose and works out a new local one. C lies one
    // unit along +z from P, and P's yaw of 90 maps its own -x to that direction, hence a local x
    // of -1.
    c->transform().setParent(&p->transform());
    EXPECT_TRUE(eng::samePosition(c->transform().position(), {1, 2, 4}));
    EXPECT_NEAR(c->transform().localPosition().x, -1.0f, 1e-5f);
    EXPECT_EQ(p->transform().find("C"), &c->transform());
}

// Components that take only some of the per-frame hooks.
struct Mover : eng::Component {
    std::string tag;
    explicit Mover(std::string t) : tag(std::move(t)) {}
    void update() override { gCalls.push_back(tag + ".update"); }
};
struct Follower : Mover { // its update comes from its base
    using Mover::Mover;
    // Together with the inherited update this puts the component on two hook lists.
    void lateUpdate() override { gCalls.push_back(tag + ".late"); }
};
struct Painter : eng::Component {
    void onGui() override { gCalls.push_back("p.gui"); }
};
struct Still : eng::Component {
    int awakes = 0;
    void awake() override { ++awakes; }
};

TEST_F(SceneTest, EachHookVisitsItsComponentsInCreationOrder) {
    auto* a = ctx.scene().createObject("A");
    auto* b = ctx.scene().createObject("B", &a->transform());
    b->addComponent<Follower>("f"); // created first, on the child
    a->addComponent<Painter>();
    a->addComponent<Recorder>("r");
    b->addComponent<Mover>("m");
    frame();
    // Leaves out the first frame, which also holds the start calls.
    gCalls.clear();
    frame();
    // Within a hook the order is that of component creation over the whole scene: f on the child
    // comes before r on its parent.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"f.update", "r.update", "m.update", "f.late", "r.late",
                                                "p.gui", "r.gui"}));
}

TEST_F(SceneTest, AComponentWithoutPerFrameHooksIsNeverVisited) {
    using eng::Hook;
    auto& scene = ctx.scene();
    auto* o = scene.createObject("A");
    auto* still = o->addComponent<Still>();
    o->addComponent<Follower>("f");
    o->addComponent<Painter>();
    // Two of the three components wait for their start, although none of them overrides it.
    EXPECT_EQ(scene.visitedFor(Hook::Start), 2u);
    // This one is the Follower, whose update is inherited from Mover.
    EXPECT_EQ(scene.visitedFor(Hook::Update), 1u);
    EXPECT_EQ(scene.visitedFor(Hook::LateUpdate), 1u);
    EXPECT_EQ(scene.visitedFor(Hook::Gui), 1u);
    frame();
    EXPECT_EQ(still->awakes, 1) << "its lifecycle hooks still run";
    EXPECT_EQ(scene.visitedFor(Hook::Start), 0u) << "started components leave the start list";
    eng::destroy(o);
    // The sweep also takes the destroyed components off the hook lists, which would otherwise keep
    // pointing at them.
    scene.endFrame();
    for (Hook h : {Hook::Update, Hook::LateUpdate, Hook::Gui})
        EXPECT_EQ(scene.visitedFor(h), 0u);
}

// World matrices and scene queries are kept between reads; every change up the chain shows at once.
TEST_F(SceneTest, KeptWorldPosesAndQueriesFollowEveryChange) {
    auto* g = ctx.scene().createObject("G");
    auto* p = ctx.scene().createObject("P", &g->transform());
    auto* c = ctx.scene().createObject("C", &p->transform());
    c->transform().setLocalPosition({0, 0, 1});
    // Reading after each change matters: every read lets the world matrix be kept, so the next one
    // would return an old position if a change above did not reach down.
    auto at = [&] { return c->transform().position(); };
    EXPECT_TRUE(eng::samePosition(at(), {0, 0, 1}));
    g->transform().setLocalPosition({5, 0, 0}); // two levels up
    EXPECT_TRUE(eng::samePosition(at(), {5, 0, 1}));
    p->transform().setLocalEulerAngles({0, 90, 0});
    // The yaw turns C's offset from +z to +x, so 5 + 1 = 6. The scale of 2 below doubles only that
    // offset, 5 + 2 = 7, and not G's own position.
    EXPECT_TRUE(eng::samePosition(at(), {6, 0, 0}));
    g->transform().setLocalScale({2, 2, 2});
    EXPECT_TRUE(eng::samePosition(at(), {7, 0, 0}));
    c->transform().setParent(&g->transform(), false); // same local pose, another parent
    // Without P's yaw the offset is +z again, doubled by G's scale.
    EXPECT_TRUE(eng::samePosition(at(), {5, 0, 2}));
    c->transform().setParent(nullptr, false);
    EXPECT_TRUE(eng::samePosition(at(), {0, 0, 1}));

    c->addComponent<Recorder>("c");
    EXPECT_EQ(ctx.scene().findComponents<Recorder>().size(), 1u);
    EXPECT_EQ(ctx.scene().findComponent<Recorder>(), c->getComponent<Recorder>());
    // Puts C below G again, by way of P, so that deactivating G hides it from the queries.
    c->transform().setParent(&p->transform(), false);
    g->setActive(false);
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_EQ(ctx.scene().findComponent<Recorder>(), nullptr);
    g->setActive(true);
    EXPECT_TRUE(c->activeInHierarchy());
    p->addComponent<Recorder>("p");
    EXPECT_EQ(ctx.scene().findComponents<Recorder>().size(), 2u);
    // Queries leave out a destroyed component at once, without waiting for endFrame().
    ctx.scene().destroy(c->getComponent<Recorder>());
    EXPECT_EQ(ctx.scene().findComponents<Recorder>().size(), 1u);
    ctx.scene().destroy(p);
    EXPECT_TRUE(ctx.scene().findComponents<Recorder>().empty());
}

TEST_F(SceneTest, QueriesAnswerInObjectOrderWhateverOrderTheComponentsCameIn) {
    auto* a = ctx.scene().createObject("A");
    auto* b = ctx.scene().createObject("B");
    auto* hidden = ctx.scene().createObject("H");
    hidden->setActive(false);
    auto* fb = b->addComponent<Follower>("fb"); // a Follower is a Mover too
    auto* mb = b->addComponent<Mover>("mb");
    auto* ma = a->addComponent<Mover>("ma");
    hidden->addComponent<Mover>("h");
    auto* fa = a->addComponent<Follower>("fa");
    // Objects come in creation order, A before B, and components in the order they were added to
    // their object. The component on the inactive object is left out.
    EXPECT_EQ(ctx.scene().findComponents<Mover>(), (std::vector<Mover*>{ma, fa, fb, mb}));
    EXPECT_EQ(ctx.scene().findComponent<Mover>(), ma);
    EXPECT_EQ(ctx.scene().findComponents<Follower>(), (std::vector<Follower*>{fa, fb}));
    ctx.scene().destroy(ma);
    EXPECT_EQ(ctx.scene().findComponent<Mover>(), fa);
    // Removing the destroyed component must not disturb the order of those that remain.
    ctx.scene().endFrame(); // swept
    EXPECT_EQ(ctx.scene().findComponents<Mover>(), (std::vector<Mover*>{fa, fb, mb}));
    EXPECT_EQ(ctx.scene().findComponent<Painter>(), nullptr);
}

TEST(Random, RangesAndSeeds) {
    eng::Random a(5), b(5);
    bool sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        int v = a.range(0, 3);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
        EXPECT_EQ(v, b.range(0, 3));
        float f = a.range(1.0f, 2.0f);
        // The value is not needed, but b has to make the same draws as a or the next integers
        // would differ.
        b.range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
        sawTop = sawTop || v == 2;
    }
    // Shows that 2, the highest value allowed, does come up, so the upper bound of 3 is excluded
    // and nothing below it is lost.
    EXPECT_TRUE(sawTop);
    // An empty integer range answers its lower bound.
    EXPECT_EQ(a.range(4, 4), 4);
}

TEST(MathConventions, EulerOrderZThenXThenY) {
    // Applying z then x then y: a yaw of 90 turns forward (+z) to +x.
    EXPECT_TRUE(eng::samePosition(eng::euler(0, 90, 0) * eng::Vec3(0, 0, 1), {1, 0, 0}));
    // The pitch turns +z to -y, which a yaw about y leaves alone. In the other order the yaw would
    // give +x, which the pitch leaves alone, so the result tells the two orders apart.
    eng::Vec3 v = eng::euler(90, 90, 0) * eng::Vec3(0, 0, 1); // pitch down, then yaw
    EXPECT_TRUE(eng::samePosition(v, {0, -1, 0}));
    eng::Vec3 e = eng::eulerAngles(eng::euler(10, 20, 30));
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 20, 1e-3);
    EXPECT_NEAR(e.z, 30, 1e-3);
    EXPECT_FLOAT_EQ(eng::smoothStep(0, 10, 0.5f), 5.0f);
    // A position past 1 is clamped, so the curve ends at its target.
    EXPECT_FLOAT_EQ(eng::smoothStep(0, 10, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(eng::moveTowards(0.0f, 1.0f, 0.3f), 0.3f);
    // A full step would reach 1.2, but the move stops at the target.
    EXPECT_FLOAT_EQ(eng::moveTowards(0.9f, 1.0f, 0.3f), 1.0f);
    eng::Quat q = eng::lookRotation({1, 0, 0});
    EXPECT_TRUE(eng::samePosition(q * eng::Vec3(0, 0, 1), {1, 0, 0}));
}

} // namespace
