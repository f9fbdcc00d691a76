/*
 * Checks how notifications travel from a post to the observers' handlers. A component is added as
 * observer of a name; a post walks that name's list and calls the matching handler on the
 * observer's object through the message tables filled in below. Handlers write what they received
 * into one shared list, so the tests compare both content and order, and the captured log shows
 * which misuse is reported and which passes silently.
 */
#include <gtest/gtest.h>

#include "engine/app/frame_loop.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "ui/framework/clNotificationCenter.h"

namespace {

// Shared by all listeners so that the order between different objects is recorded too; cleared
// before each test.
std::vector<std::string> gHeard;

struct Listener : eng::Component {
    std::string tag;
    explicit Listener(std::string t) : tag(std::move(t)) {}
    // Handlers come in two forms, without arguments or taking the notification record, and a
    // message table accepts both.
    void NTF_BTN_PLAY() { gHeard.push_back(tag + ":play"); }
    void NTF_POPUP_BTN_PRESSED_A(const clNotification& n) {
        gHeard.push_back(tag + ":a=" + n.mGetString("dataStr"));
    }
    ENG_MESSAGE_TABLE(Listener)
};
// A second behaviour on the same object, answering the same name with the record.
struct RecordListener : eng::Component {
    void NTF_BTN_PLAY(const clNotification& n) {
        // The suffix shows whether the post carried data, so a post without any must produce the
        // bare name.
        gHeard.push_back("record:" + n.pName + (n.pData ? "+data" : ""));
    }
    ENG_MESSAGE_TABLE(RecordListener)
};
// Runs during static initialisation, before any test, so the handlers are known by the time
// something is posted. The bool exists only to trigger the call.
const bool kTables = [] {
    eng::MessageTable::of<Listener>()
        .add(cNTF_BTN_PLAY, &Listener::NTF_BTN_PLAY)
        .add(cNTF_POPUP_BTN_PRESSED_A, &Listener::NTF_POPUP_BTN_PRESSED_A);
    eng::MessageTable::of<RecordListener>().add(cNTF_BTN_PLAY, &RecordListener::NTF_BTN_PLAY);
    return true;
}();

class NotificationCenterTest : public ::testing::Test {
protected:
    void SetUp() override { gHeard.clear(); }
    Listener* listener(const std::string& tag) {
        return ctx.scene().createObject(tag)->addComponent<Listener>(tag);
    }
    eng::Context ctx{1};
    eng::ScopedLogCapture log;
};

TEST_F(NotificationCenterTest, DuplicateObserverIsDeliveredOncePerPost) {
    Listener* a = listener("a");
    clNotificationCenter::AddObserver(a, cNTF_BTN_PLAY);
    clNotificationCenter::AddObserver(a, cNTF_BTN_PLAY);
    clNotificationCenter::PostNotification(a, cNTF_BTN_PLAY);
    EXPECT_EQ(gHeard, std::vector<std::string>{"a:play"});
}

TEST_F(NotificationCenterTest, RemovingTheLastObserverDeletesTheEntry) {
    Listener* a = listener("a");
    clNotificationCenter::AddObserver(a, cNTF_BTN_PLAY);
    // Removing an unknown name must leave the real registration alone; the next line takes that
    // one out.
    clNotificationCenter::RemoveObserver(a, "NTF_UNKNOWN");
    clNotificationCenter::RemoveObserver(a, cNTF_BTN_PLAY);
    // The entry itself is gone, not just empty, which is why the post below reports a missing
    // list. A list emptied by dead observers behaves differently.
    EXPECT_EQ(clNotificationCenter::Instance().mObservers(cNTF_BTN_PLAY), nullptr);
    clNotificationCenter::PostNotification(a, cNTF_BTN_PLAY);
    EXPECT_TRUE(gHeard.empty());
    EXPECT_TRUE(log->contains("Notify list not found in PostNotification: NTF_BTN_PLAY"));
}

TEST_F(NotificationCenterTest, DeadObserverIsSkippedAndDroppedOthersStillInOrder) {
    Listener* a = listener("a");
    Listener* b = listener("b");
    Listener* c = listener("c");
    for (auto* l : {a, b, c})
        clNotificationCenter::AddObserver(l, cNTF_BTN_PLAY);
    // The object dies without being removed as observer, so the center has to notice this by
    // itself during the post.
    eng::destroy(&b->gameObject());
    clNotificationCenter::PostNotification(nullptr, cNTF_BTN_PLAY);
    EXPECT_EQ(gHeard, (std::vector<std::string>{"a:play", "c:play"}));
    ASSERT_NE(clNotificationCenter::Instance().mObservers(cNTF_BTN_PLAY), nullptr);
    // The post also cleaned the list: three were added, two remain.
    EXPECT_EQ(clNotificationCenter::Instance().mObservers(cNTF_BTN_PLAY)->size(), 2u);
    // An entry emptied by the clean-up stays, and a post walks it silently.
    eng::destroy(&a->gameObject());
    eng::destroy(&c->gameObject());
    clNotificationCenter::PostNotification(nullptr, cNTF_BTN_PLAY);
    ASSERT_NE(clNotificationCenter::Instance().mObservers(cNTF_BTN_PLAY), nullptr);
    EXPECT_TRUE(clNotificationCenter::Instance().mObservers(cNTF_BTN_PLAY)->empty());
    EXPECT_FALSE(log->contains("Notify list not found"));
}

TEST_F(NotificationCenterTest, EmptyNamesAreReported) {
    Listener* a = listener("a");
    clNotificationCenter::AddObserver(a, "");
    clNotificationCenter::PostNotification(a, "");
    // Comparing the whole log proves that each call reports once and writes nothing else.
    EXPECT_EQ(log->lines(), (std::vector<std::string>{"Null name specificed for notification in AddObserver.",
                                                      "Null name sent to PostNotification."}));
    EXPECT_TRUE(gHeard.empty());
}

TEST_F(NotificationCenterTest, BothHandlerFormsRunForOnePostAndDataReachesTheRecord) {
    Listener* a = listener("a");
    // This component is never added as observer. It hears the post because delivery goes to every
    // behaviour on the observer's object, in the order they were added.
    a->gameObject().addComponent<RecordListener>();
    clNotificationCenter::AddObserver(a, cNTF_BTN_PLAY);
    clNotificationCenter::AddObserver(a, cNTF_POPUP_BTN_PRESSED_A);
    clNotificationCenter::PostNotification(a, cNTF_BTN_PLAY);
    // Only Listener has a handler for this name, so the record listener adds no line for it.
    clNotificationCenter::PostNotification(a, cNTF_POPUP_BTN_PRESSED_A, {{"dataStr", std::string("12")}});
    EXPECT_EQ(gHeard, (std::vector<std::string>{"a:play", "record:NTF_BTN_PLAY", "a:a=12"}));
}

TEST_F(NotificationCenterTest, ObserverWithoutHandlerReceivesNothingSilently) {
    Listener* a = listener("a");
    // Neither of the listener's handlers is registered for this name. The list exists, so nothing
    // is logged either.
    clNotificationCenter::AddObserver(a, cNTF_CLEAR_ALL_MENUS);
    clNotificationCenter::PostNotification(a, cNTF_CLEAR_ALL_MENUS);
    EXPECT_TRUE(gHeard.empty());
    EXPECT_TRUE(log->lines().empty());
}

} // namespace
