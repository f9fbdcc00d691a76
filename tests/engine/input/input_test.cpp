/*
 * Checks the text form of input events and the state that Input builds from them. Script text
 * becomes events ordered by frame, and formatInputEvent must turn each one back into a line that
 * parses to the same event. In the state tests, events are queued first and take effect from the
 * next beginFrame, which also moves touches, buttons and keys on by one frame, so each test steps
 * frame by frame and reads the state between steps. A script player feeds the queue, and a
 * recorder listens to what is applied.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace {

using Type = eng::InputEvent::Type;

TEST(InputScript, ParsesEveryEventKindInFrameOrder) {
    std::vector<eng::ScriptedEvent> events;
    std::string error;
    // The line for frame 14 stands before those for 12 and 13, yet its event must come out third.
    // The comments and the blank line yield no event.
    ASSERT_TRUE(eng::parseInputScript("# drag\n"
                                      "14 touch up 0\n"
                                      "12 touch down 0 384 200   # finger down\n"
                                      "13 touch move 0 400.5 200\n"
                                      "\n"
                                      "20 mouse down 10 20\n21 mouse move 11 20\n22 mouse up\n"
                                      "30 key down escape\n31 key up escape\n40 tap PlayButton\n",
                                      events, error))
        << error;
    std::vector<Type> types;
    for (auto& e : events)
        types.push_back(e.event.type);
    EXPECT_EQ(types,
              (std::vector<Type>{Type::TouchDown, Type::TouchMove, Type::TouchUp, Type::MouseDown,
                                 Type::MouseMove, Type::MouseUp, Type::KeyDown, Type::KeyUp, Type::Tap}));
    EXPECT_EQ(events[1].event.position, eng::Vec2(400.5f, 200));
    EXPECT_EQ(events.back().event.key, "PlayButton");
    // Formatting gives back a line the parser reads the same way.
    std::vector<eng::ScriptedEvent> again;
    // again is not cleared between calls: the loop below relies on the parser adding to the list
    // it is given, so that after the last call entry i stands for events[i].
    for (auto& e : events)
        ASSERT_TRUE(eng::parseInputScript(eng::formatInputEvent(e.frame, e.event), again, error));
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(again[i].frame, events[i].frame);
        EXPECT_EQ(again[i].event.type, events[i].event.type);
        EXPECT_EQ(again[i].event.position, events[i].event.position);
    }
}

TEST(InputScript, MalformedLinesNameTheirLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"x touch down 0 1 2", "line 1, column 1: expected a frame number (a whole number), not \"x\""},
        {"1 touch down 0 1 2\n2 swipe left",
         "line 2, column 3: expected touch, mouse, key, pad, app or tap, not \"swipe\""},
        {"3 touch down 0 5", "line 1, column 17: expected y in pixels, found the end of the line"},
        {"3 mouse press 1 2", "line 1, column 9: expected down, move or up, not \"press\""},
        {"-1 key down a", "line 1, column 1: expected a frame number of 0 or more, not -1"},
        {"4 tap", "line 1, column 6: expected the name of the object to tap, found the end of the line"},
        {"12.5 tap PlayButton", "line 1, column 1: expected a frame number (a whole number), not \"12.5\""},
        {"7 tap PlayButton now", "line 1, column 18: unexpected \"now\" after the event"},
        {"\n\n  8 key down a b # two keys", "line 3, column 16: unexpected \"b\" after the event"},
        {"9 touch move 0 nan 3", "line 1, column 16: expected x in pixels, not \"nan\""},
        {"9 mouse down 1e39 3", "line 1, column 14: expected x in pixels, not \"1e39\""},
        {"99999999999999999999 tap A",
         "line 1, column 1: expected a frame number (a whole number), not \"99999999999999999999\""},
        {"5 key push a", "line 1, column 7: expected down or up, not \"push\""},
    };
    for (const auto& c : cases) {
        std::vector<eng::ScriptedEvent> events;
        std::string error;
        EXPECT_FALSE(eng::parseInputScript(c.text, events, error)) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
    }
}

TEST(Input, TouchPhasesAcrossFrames) {
    eng::Input in;
    in.queue({Type::TouchDown, 0, {100, 50}, {}});
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, eng::TouchPhase::Began);
    in.beginFrame();
    EXPECT_EQ(in.touch(0).phase, eng::TouchPhase::Stationary);
    in.queue({Type::TouchMove, 0, {130, 50}, {}});
    in.beginFrame();
    EXPECT_EQ(in.touch(0).phase, eng::TouchPhase::Moved);
    EXPECT_EQ(in.touch(0).deltaPosition, eng::Vec2(30, 0));
    in.queue({Type::TouchUp, 0, {}, {}});
    in.beginFrame();
    EXPECT_EQ(in.touch(0).phase, eng::TouchPhase::Ended);
    // An ended touch stays in the list for one frame so that its end can be seen, then goes
    // without a further event.
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, TapPressesOnTheResolvedPointAndReleasesNextFrame) {
    for (bool touchDevice : {false, true}) {
        eng::Input in;
        in.setTouchDevice(touchDevice);
        in.setTapResolver([](std::string_view name) -> std::optional<eng::Vec2> {
            if (name == "PlayButton") return eng::Vec2(384, 300);
            return std::nullopt;
        });
        // The tap that finds no object is queued first: it must leave just a warning and not hold
        // up the tap behind it.
        in.queue({Type::Tap, 0, {}, "Nowhere"});
        in.queue({Type::Tap, 0, {}, "PlayButton"});
        {
            eng::ScopedLogCapture log;
            in.beginFrame();
            EXPECT_EQ(log->lines(),
                      std::vector<std::string>{"WARNING: tap on Nowhere: no such object on screen"});
        }
        if (touchDevice) {
            ASSERT_EQ(in.touchCount(), 1);
            EXPECT_EQ(in.touch(0).phase, eng::TouchPhase::Began);
            EXPECT_EQ(in.touch(0).position, eng::Vec2(384, 300));
        } else {
            EXPECT_TRUE(in.mouseButtonDown(0));
            EXPECT_EQ(in.mousePosition(), eng::Vec2(384, 300));
        }
        // No release was queued. The tap supplies its own, one frame after the press, so that game
        // code sees both.
        in.beginFrame();
        if (touchDevice)
            EXPECT_EQ(in.touch(0).phase, eng::TouchPhase::Ended);
        else
            EXPECT_TRUE(in.mouseButtonUp(0));
        EXPECT_FALSE(in.mouseButton(0));
    }
}

TEST(Input, ManyHeldKeysStayDistinct) {
    eng::Input in;
    // 150000 names are more than 16 bits can number (65536), so keys told apart by a number that
    // small would share state.
    for (int i = 0; i < 150000; ++i)
        in.queue({Type::KeyDown, 0, {}, "k" + std::to_string(i)});
    in.queue({Type::KeyDown, 0, {}, "k7"});
    in.beginFrame();
    EXPECT_TRUE(in.key("k149999"));
    EXPECT_TRUE(in.keyDown("k7"));
    in.queue({Type::KeyUp, 0, {}, "k7"});
    for (int frame = 0; frame < 3000; ++frame)
        in.beginFrame();
    EXPECT_FALSE(in.key("k7"));
    EXPECT_TRUE(in.key("k8"));
    EXPECT_FALSE(in.keyDown("k8")) << "down only on the frame it was pressed";
}

TEST(InputScriptPlayer, DeliversEachEventOnItsFrame) {
    eng::InputScriptPlayer player;
    std::string error;
    EXPECT_FALSE(player.load("/nonexistent/script.txt", error));
    EXPECT_NE(error.find("cannot read input script"), std::string::npos);
    EXPECT_FALSE(player.load(std::filesystem::temp_directory_path().string(), error));
    EXPECT_NE(error.find("it is a folder"), std::string::npos) << error;

    const auto path =
        std::filesystem::temp_directory_path() / ("tollimere-input-" + std::to_string(::getpid()));
    // The temporary stream closes at the end of the statement, so the text is written out before
    // load opens the file.
    std::ofstream(path) << "2 mouse down 5 6\n4 mouse up\n";
    ASSERT_TRUE(player.load(path.string(), error)) << error;
    // The file goes before the first frame is delivered, so load must have read the whole script.
    std::filesystem::remove(path);
    eng::Input in;
    std::vector<bool> held;
    for (long frame = 0; frame < 6; ++frame) {
        // deliver comes before beginFrame, or an event would show one frame late. The press of
        // frame 2 reads as held on frames 2 and 3, and the release of frame 4 clears it.
        player.deliver(in, frame);
        in.beginFrame();
        held.push_back(in.mouseButton(0));
    }
    EXPECT_EQ(held, (std::vector<bool>{false, false, true, true, false, false}));
}

TEST(Input, PressAndReleaseInOneFrameShowThePressThenTheRelease) {
    eng::Input in;
    // 3 is the touch's own id; touch(0) below takes a position in the list of current touches.
    in.queue({Type::TouchDown, 3, {10, 20}, {}});
    in.queue({Type::TouchUp, 3, {}, {}});
    in.queue({Type::MouseDown, 0, {30, 40}, {}});
    in.queue({Type::MouseUp, 0, {}, {}});
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, eng::TouchPhase::Began);
    EXPECT_TRUE(in.mouseButtonDown(0));
    EXPECT_TRUE(in.mouseButton(0));
    // Nothing new is queued: the releases held back from the first frame are applied here. Were
    // both applied at once, code that polls once a frame would miss the press.
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, eng::TouchPhase::Ended);
    EXPECT_TRUE(in.mouseButtonUp(0));
    EXPECT_FALSE(in.mouseButton(0));
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_FALSE(in.mouseButtonUp(0));
}

TEST(Input, RecordedPositionsReadBackToTheSameFloat) {
    // Window pixels scaled to the virtual screen rarely land on a short decimal.
    const float values[] = {
        420.0f / 540.0f * 768.0f, 1.0f / 3.0f, 0.1f, 1023.99994f, 16777216.0f, 1e-7f, -2.5e-3f, 383.99997f};
    // The comparison is exact, so the writer needs enough digits to tell neighbouring floats
    // apart; nine significant ones suffice for a float. Passing v and -v covers both signs of each
    // value.
    for (float v : values) {
        std::string error;
        std::vector<eng::ScriptedEvent> back;
        const std::string line = eng::formatInputEvent(7, {Type::TouchMove, 1, {v, -v}, {}});
        ASSERT_TRUE(eng::parseInputScript(line, back, error)) << line << ": " << error;
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0].event.position.x, v) << line;
        EXPECT_EQ(back[0].event.position.y, -v) << line;
    }
}

TEST(Input, RecorderWritesWhatIsAppliedOnItsFrameAndSkipsSyntheticEvents) {
    eng::Input in;
    std::vector<std::string> lines;
    long frame = 0;
    // The recorder reads frame when an event is applied, not when it is queued. The mouse up is
    // queued along with the press but held back a frame, so it is written as frame 1, where a
    // replay must put it.
    in.setRecorder([&](const eng::InputEvent& e) { lines.push_back(eng::formatInputEvent(frame, e)); });
    in.queue({Type::MouseDown, 0, {1, 2}, {}});
    in.queue({Type::MouseUp, 0, {}, {}});
    eng::InputEvent made{Type::MouseMove, 0, {5, 5}, {}};
    made.synthetic = true;
    in.queue(made);
    in.beginFrame();
    frame = 1;
    in.beginFrame();
    EXPECT_EQ(lines, (std::vector<std::string>{"0 mouse down 1 2", "1 mouse up"}));
}

TEST(Input, GamepadAndBackgroundEventsFromAScript) {
    std::vector<eng::ScriptedEvent> events;
    std::string error;
    ASSERT_TRUE(eng::parseInputScript("1 pad down a\n1 pad axis leftx -0.75\n1 app background\n"
                                      "2 pad up a\n2 app foreground\n",
                                      events, error))
        << error;
    eng::Input in;
    for (long frame = 1; frame <= 2; ++frame) {
        for (auto& e : events)
            if (e.frame == frame) in.queue(e.event);
        in.beginFrame();
        if (frame == 1) {
            EXPECT_TRUE(in.padButtonDown("a"));
            EXPECT_TRUE(in.padButton("a"));
            EXPECT_FLOAT_EQ(in.padAxis("leftx"), -0.75f);
            // wentToBackground tells of the change and inBackground of the state; the second frame
            // checks that both read false once the foreground event arrives.
            EXPECT_TRUE(in.wentToBackground());
            EXPECT_TRUE(in.inBackground());
        } else {
            EXPECT_FALSE(in.padButton("a"));
            EXPECT_FALSE(in.padButtonDown("a"));
            EXPECT_FLOAT_EQ(in.padAxis("leftx"), -0.75f); // a stick stays where it was last put
            EXPECT_FALSE(in.wentToBackground());
            EXPECT_FALSE(in.inBackground());
        }
    }
    for (auto& e : events) {
        std::vector<eng::ScriptedEvent> again;
        ASSERT_TRUE(eng::parseInputScript(eng::formatInputEvent(e.frame, e.event), again, error)) << error;
        EXPECT_EQ(again[0].event.type, e.event.type);
        EXPECT_EQ(again[0].event.key, e.event.key);
    }
    EXPECT_FALSE(eng::parseInputScript("3 pad axis leftx", events, error));
    EXPECT_EQ(error, "line 1, column 17: expected the axis value, found the end of the line");
    EXPECT_FALSE(eng::parseInputScript("3 app sleep", events, error));
    EXPECT_EQ(error, "line 1, column 7: expected background or foreground, not \"sleep\"");
}

} // namespace
