/*
 * Turns queued input events into per-frame state that the game polls, and reads and writes the
 * text scripts that replay such events. Each frame beginFrame() drops the old one-frame marks,
 * then passes held-back and queued events in order to apply(), which updates the touch, mouse,
 * key, pad and background state. For a script, parseInputScript() splits the lines with
 * ScriptLine, parseEvent() fills in the events, and InputScriptPlayer hands them to Input by frame
 * number. formatInputEvent() writes the grammar that parseEvent() reads, so the two must change
 * together.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/std_compat.h"

namespace eng {

// Held keys, buttons and pad axes carry over from frame to frame; only the one-frame marks are
// cleared. The clearing has to come before the events are applied, or it would wipe the marks they
// set.
void Input::beginFrame() {
    // Touches that ended last frame leave; the rest are stationary until moved.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0);
    }
    for (int b = 0; b < 3; ++b)
        down_[b] = up_[b] = false;
    keysDown_.clear();
    keysUp_.clear();
    padDown_.clear();
    wentBackground_ = false;

    // Releases held back last frame go ahead of the new events, so a finger or button is let go
    // before it is pressed again. They are moved to a local list because apply() may push onto
    // carry_ during the loop.
    std::vector<InputEvent> events = std::move(carry_);
    carry_.clear();
    events.insert(events.end(), queued_.begin(), queued_.end());
    queued_.clear();
    for (auto& e : events)
        apply(e);
}

void Input::apply(const InputEvent& e) {
    auto findTouch = [&](int id) {
        return std::find_if(touches_.begin(), touches_.end(),
                            [&](const Touch& t) { return t.fingerId == id; });
    };
    // A press and its release in one frame (a quick click, a fast finger) is a tap: the press
    // shows this frame and the release on the next, so every reader sees both.
    const bool pressedThisFrame =
        (e.type == InputEvent::Type::TouchUp &&
         [&] {
             auto it = findTouch(e.id);
             return it != touches_.end() && it->phase == TouchPhase::Began;
         }()) ||
        (e.type == InputEvent::Type::MouseUp && e.id >= 0 && e.id <= 2 && down_[e.id]);
    // With a mouse press and release both queued for frame 10, down_ shows in frame 10 and up_ in
    // frame 11. Returning before the recorder runs means the release is recorded once, in the
    // frame where it takes effect.
    if (pressedThisFrame) {
        carry_.push_back(e);
        return;
    }
    // A tap is not recorded itself: the press and release it expands to come through here with
    // real positions. The recorder runs before the switch, so it also sees events the switch then
    // ignores.
    if (recorder_ && e.type != InputEvent::Type::Tap && !e.synthetic) recorder_(e);
    switch (e.type) {
    case InputEvent::Type::TouchDown: {
        auto it = findTouch(e.id);
        if (it != touches_.end() && it->phase != TouchPhase::Ended) break;
        touches_.push_back(Touch{e.id, e.position, Vec2(0), TouchPhase::Began});
        break;
    }
    case InputEvent::Type::TouchMove: {
        auto it = findTouch(e.id);
        if (it == touches_.end()) break;
        // Deltas add up over the frame: moves from x 10 to 14 and then to 19 leave a delta of 9.
        it->deltaPosition += e.position - it->position;
        it->position = e.position;
        // A touch that began this frame stays Began even if it also moved, so readers do not miss
        // its start.
        if (it->phase == TouchPhase::Stationary) it->phase = TouchPhase::Moved;
        break;
    }
    case InputEvent::Type::TouchUp: {
        auto it = findTouch(e.id);
        // The touch stays listed as Ended until the next beginFrame() removes it, which gives
        // readers one frame to see it.
        if (it != touches_.end()) it->phase = TouchPhase::Ended;
        break;
    }
    case InputEvent::Type::MouseDown:
        // The id indexes the three-entry button arrays, so other ids are dropped here, before
        // their position is taken as well.
        if (e.id < 0 || e.id > 2) break;
        mouse_ = e.position;
        // A repeated press of a button already held gives no second down mark.
        if (!held_[e.id]) down_[e.id] = true;
        held_[e.id] = true;
        break;
    case InputEvent::Type::MouseMove:
        mouse_ = e.position;
        break;
    case InputEvent::Type::MouseUp:
        if (e.id < 0 || e.id > 2) break;
        if (held_[e.id]) up_[e.id] = true;
        held_[e.id] = false;
        break;
    case InputEvent::Type::KeyDown:
        // insert() reports true only for a key not yet held, so key repeat raises no new down
        // mark. Unlike mouse buttons, a key pressed and released in one frame is not held back:
        // both marks show in that frame and key() is already false.
        if (keysHeld_.insert(e.key).second) keysDown_.insert(e.key);
        break;
    case InputEvent::Type::KeyUp:
        keysHeld_.erase(e.key);
        // Marked even when the key was not held, whereas a mouse release needs a held button.
        keysUp_.insert(e.key);
        break;
    case InputEvent::Type::PadDown:
        // The search keeps each held button in the list once and makes padDown_ mark only a fresh
        // press.
        if (std::find(padHeld_.begin(), padHeld_.end(), e.key) == padHeld_.end()) {
            padHeld_.push_back(e.key);
            padDown_.push_back(e.key);
        }
        break;
    case InputEvent::Type::PadUp:
        padHeld_.erase(std::remove(padHeld_.begin(), padHeld_.end(), e.key), padHeld_.end());
        break;
    case InputEvent::Type::PadAxis: {
        auto it = std::find_if(padAxes_.begin(), padAxes_.end(), [&](auto& a) { return a.first == e.key; });
        // The axis value travels in position.x. It is limited to -1 to 1, so -1.5 is stored as -1,
        // and stays in force until the next event for that axis.
        const float v = std::clamp(e.position.x, -1.0f, 1.0f);
        if (it == padAxes_.end())
            padAxes_.emplace_back(e.key, v);
        else
            it->second = v;
        break;
    }
    case InputEvent::Type::Background:
        // Set only on the change into the background, and kept for the whole frame even if a
        // foreground event follows in the same frame.
        wentBackground_ = wentBackground_ || !background_;
        background_ = true;
        break;
    case InputEvent::Type::Foreground:
        background_ = false;
        break;
    case InputEvent::Type::Tap: {
        // The name is resolved when the tap is applied, so it finds the object where it is in that
        // frame. Without a resolver, the tap ends in the warning too.
        auto pos = resolver_ ? resolver_(e.key) : std::nullopt;
        if (!pos) {
            logLine("WARNING: tap on " + e.key + ": no such object on screen");
            break;
        }
        // A press and a release, as a finger or the mouse would make them.
        InputEvent press{touchDevice_ ? InputEvent::Type::TouchDown : InputEvent::Type::MouseDown,
                         touchDevice_ ? 90 : 0,
                         *pos,
                         {},
                         e.synthetic};
        // The release copies the press, so it has the same id, position and synthetic flag; a
        // synthetic tap therefore leaves nothing in a recording.
        InputEvent release = press;
        release.type = touchDevice_ ? InputEvent::Type::TouchUp : InputEvent::Type::MouseUp;
        apply(press);
        // As the press has normally just begun, this release lands in carry_ and the tap spans two
        // frames.
        apply(release);
        break;
    }
    }
}

bool Input::key(std::string_view k) const {
    return keysHeld_.find(k) != keysHeld_.end();
}
bool Input::keyDown(std::string_view k) const {
    return keysDown_.find(k) != keysDown_.end();
}
bool Input::keyUp(std::string_view k) const {
    return keysUp_.find(k) != keysUp_.end();
}
bool Input::padButton(std::string_view b) const {
    return std::find(padHeld_.begin(), padHeld_.end(), b) != padHeld_.end();
}
bool Input::padButtonDown(std::string_view b) const {
    return std::find(padDown_.begin(), padDown_.end(), b) != padDown_.end();
}
// An axis that has had no event yet reads as 0, the same as a centred stick.
float Input::padAxis(std::string_view axis) const {
    for (const auto& [name, value] : padAxes_)
        if (name == axis) return value;
    return 0.0f;
}

namespace {

// One line of a script split into words, each with the column it starts at (from 1).
class ScriptLine {
public:
    ScriptLine(std::string_view text, int lineNo) : lineNo_(lineNo) {
        // The cut is made at the first '#', even inside a word: "tap A#1" reads as "tap A".
        if (auto hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
        std::size_t i = 0;
        while (i < text.size()) {
            // Counting '\r' as a blank lets files with Windows line ends parse the same way.
            if (text[i] == ' ' || text[i] == '\t' || text[i] == '\r') {
                ++i;
                continue;
            }
            const std::size_t start = i;
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r')
                ++i;
            words_.push_back({text.substr(start, i - start), static_cast<int>(start) + 1});
        }
        // One past the text left after the comment is cut; errors about a missing word point at
        // this column.
        end_ = static_cast<int>(text.size()) + 1;
    }
    bool empty() const { return words_.empty(); }

    // The next word, or an error naming what was expected there.
    bool word(std::string& out, const char* expected) {
        if (next_ >= words_.size())
            return fail(end_, std::string("expected ") + expected + ", found the end of the line");
        out = std::string(words_[next_++].text);
        return true;
    }
    // The whole word must be a number that fits a long: "12x" is refused. `out` may already have
    // been changed when this returns false.
    bool wholeNumber(long& out, const char* expected) {
        if (next_ >= words_.size())
            return fail(end_, std::string("expected ") + expected + ", found the end of the line");
        const Word& w = words_[next_];
        auto [ptr, ec] = std::from_chars(w.text.data(), w.text.data() + w.text.size(), out);
        if (ec != std::errc() || ptr != w.text.data() + w.text.size())
            return fail(w.column,
                        std::string("expected ") + expected + ", not \"" + std::string(w.text) + "\"");
        ++next_;
        return true;
    }
    bool number(float& out, const char* expected) {
        if (next_ >= words_.size())
            return fail(end_, std::string("expected ") + expected + ", found the end of the line");
        const Word& w = words_[next_];
        // strtof() needs a terminated string, which a view into the line is not, hence the copy.
        const std::string text(w.text);
        char* end = nullptr;
        const float v = std::strtof(text.c_str(), &end);
        // The finite test refuses "inf" and "nan", and also values too large for a float, such as
        // 1e99.
        if (end != text.c_str() + text.size() || !std::isfinite(v))
            return fail(w.column, std::string("expected ") + expected + ", not \"" + text + "\"");
        out = v;
        ++next_;
        return true;
    }
    // An error at the word just read.
    bool failHere(const std::string& what) { return fail(words_[next_ - 1].column, what); }
    // Refuses leftover words, so "14 touch up 0 5" fails at the "5" instead of being half
    // understood.
    bool finish() {
        if (next_ < words_.size())
            return fail(words_[next_].column,
                        "unexpected \"" + std::string(words_[next_].text) + "\" after the event");
        return true;
    }
    const std::string& error() const { return error_; }

private:
    // The text is a view into the script, so a ScriptLine must not outlive the buffer it was built
    // from.
    struct Word {
        std::string_view text;
        int column;
    };
    // Returns false in every case, so that callers can store the message and leave with one
    // `return fail(...)`.
    bool fail(int column, const std::string& what) {
        error_ = "line " + std::to_string(lineNo_) + ", column " + std::to_string(column) + ": " + what;
        return false;
    }
    std::vector<Word> words_;
    std::size_t next_ = 0;
    int lineNo_, end_ = 1;
    std::string error_;
};

// Reads the words strictly from left to right and stops at the first error, leaving its message in
// `ls`. On false, `out` may be partly filled and must not be used.
bool parseEvent(ScriptLine& ls, ScriptedEvent& out) {
    InputEvent& e = out.event;
    std::string device, action;
    if (!ls.wholeNumber(out.frame, "a frame number (a whole number)")) return false;
    // wholeNumber() accepts a minus sign, so the range needs a test of its own.
    if (out.frame < 0)
        return ls.failHere("expected a frame number of 0 or more, not " + std::to_string(out.frame));
    if (!ls.word(device, "touch, mouse, key, pad, app or tap")) return false;
    if (device == "tap") {
        if (!ls.word(e.key, "the name of the object to tap")) return false;
        e.type = InputEvent::Type::Tap;
    } else if (device == "key") {
        if (!ls.word(action, "down or up")) return false;
        if (action == "down")
            e.type = InputEvent::Type::KeyDown;
        else if (action == "up")
            e.type = InputEvent::Type::KeyUp;
        else
            return ls.failHere("expected down or up, not \"" + action + "\"");
        // Any word passes as a key name; it is not checked against a list, so a misspelt name
        // gives no error here.
        if (!ls.word(e.key, "a key name")) return false;
    } else if (device == "pad") {
        if (!ls.word(action, "down, up or axis")) return false;
        if (action == "down")
            e.type = InputEvent::Type::PadDown;
        else if (action == "up")
            e.type = InputEvent::Type::PadUp;
        else if (action == "axis")
            e.type = InputEvent::Type::PadAxis;
        else
            return ls.failHere("expected down, up or axis, not \"" + action + "\"");
        if (!ls.word(e.key, action == "axis" ? "an axis name" : "a button name")) return false;
        if (action == "axis" && !ls.number(e.position.x, "the axis value")) return false;
    } else if (device == "app") {
        if (!ls.word(action, "background or foreground")) return false;
        if (action == "background")
            e.type = InputEvent::Type::Background;
        else if (action == "foreground")
            e.type = InputEvent::Type::Foreground;
        else
            return ls.failHere("expected background or foreground, not \"" + action + "\"");
    } else if (device == "touch" || device == "mouse") {
        const bool touch = device == "touch";
        if (!ls.word(action, "down, move or up")) return false;
        using T = InputEvent::Type;
        if (action == "down")
            e.type = touch ? T::TouchDown : T::MouseDown;
        else if (action == "move")
            e.type = touch ? T::TouchMove : T::MouseMove;
        else if (action == "up")
            e.type = touch ? T::TouchUp : T::MouseUp;
        else
            return ls.failHere("expected down, move or up, not \"" + action + "\"");
        // Only touch lines carry an id. Mouse lines keep 0, the button that apply() then presses
        // or releases.
        long finger = 0;
        if (touch && !ls.wholeNumber(finger, "a finger id")) return false;
        // A long can be wider than an int, so the range is tested before the narrowing cast.
        if (finger < std::numeric_limits<int>::min() || finger > std::numeric_limits<int>::max())
            return ls.failHere("expected a finger id, not " + std::to_string(finger));
        e.id = static_cast<int>(finger);
        // An up event has no coordinates in the grammar, and apply() does not read a position for
        // one.
        if (action != "up" &&
            (!ls.number(e.position.x, "x in pixels") || !ls.number(e.position.y, "y in pixels")))
            return false;
    } else {
        return ls.failHere("expected touch, mouse, key, pad, app or tap, not \"" + device + "\"");
    }
    return ls.finish();
}

} // namespace

// Appends to `out` without clearing it first. On failure `error` is set and the events read before
// the bad line remain in `out`, unsorted.
bool parseInputScript(std::string_view text, std::vector<ScriptedEvent>& out, std::string& error) {
    int lineNo = 0;
    std::size_t at = 0;
    // For "a\nb" the start moves from 0 to 2 to 4 and passes the size of 3, so a last line without
    // a newline is still read.
    while (at <= text.size()) {
        std::size_t nl = text.find('\n', at);
        if (nl == std::string_view::npos) nl = text.size();
        // Blank and comment lines are counted as well, so the numbers in errors match the file.
        ScriptLine ls(text.substr(at, nl - at), ++lineNo);
        at = nl + 1;
        if (ls.empty()) continue;
        ScriptedEvent ev{0, {}};
        if (!parseEvent(ls, ev)) {
            error = ls.error();
            return false;
        }
        out.push_back(std::move(ev));
    }
    // A stable sort keeps the file's order within a frame, so a press written before its release
    // is also applied before it.
    std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    return true;
}

namespace {
// The shortest text that reads back to the same float, so a replayed drag is the same drag.
std::string shortestFloat(float v) {
    char buf[32];
    // Without a precision, to_chars() gives the shortest exact form. It writes no terminator, so
    // the length comes from r.ptr.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
} // namespace

// Returns one script line without a newline at its end.
std::string formatInputEvent(long frame, const InputEvent& e) {
    std::ostringstream o;
    o << frame << ' ';
    auto xy = [&] { o << ' ' << shortestFloat(e.position.x) << ' ' << shortestFloat(e.position.y); };
    switch (e.type) {
    case InputEvent::Type::TouchDown:
        o << "touch down " << e.id;
        xy();
        break;
    case InputEvent::Type::TouchMove:
        o << "touch move " << e.id;
        xy();
        break;
    // Written without a position: parseEvent() reads none for an up, and finish() would refuse the
    // extra words.
    case InputEvent::Type::TouchUp:
        o << "touch up " << e.id;
        break;
    case InputEvent::Type::MouseDown:
        o << "mouse down";
        xy();
        break;
    case InputEvent::Type::MouseMove:
        o << "mouse move";
        xy();
        break;
    case InputEvent::Type::MouseUp:
        o << "mouse up";
        break;
    case InputEvent::Type::KeyDown:
        o << "key down " << e.key;
        break;
    case InputEvent::Type::KeyUp:
        o << "key up " << e.key;
        break;
    case InputEvent::Type::Tap:
        o << "tap " << e.key;
        break;
    case InputEvent::Type::PadDown:
        o << "pad down " << e.key;
        break;
    case InputEvent::Type::PadUp:
        o << "pad up " << e.key;
        break;
    case InputEvent::Type::PadAxis:
        o << "pad axis " << e.key << ' ' << shortestFloat(e.position.x);
        break;
    case InputEvent::Type::Background:
        o << "app background";
        break;
    case InputEvent::Type::Foreground:
        o << "app foreground";
        break;
    }
    return o.str();
}

// Nothing ties this text to parseEvent(), so a new device or action word has to be added in both.
std::string inputScriptHelp() {
    return R"(INPUT SCRIPTS (--input FILE; --record FILE writes one)
  One event per line: the frame it happens on (from 0), then the event; '#' starts a comment.
  Positions are pixels of the 768 x 1024 virtual screen, origin at the bottom-left.
    12 touch down 0 384 200      finger 0 touches at (384, 200)
    13 touch move 0 420 200
    14 touch up 0
    20 mouse down 384 512        the left button
    21 mouse move 390 512
    22 mouse up
    30 key down escape           keys by name: left, right, a, d, return, space, escape, f11,
                                 back (a phone's back gesture)
    31 key up escape
    40 tap PlayButton            press and release on the centre of that object
    50 pad down a                gamepad buttons: a, b, start, dpleft, dpright, ...
    51 pad up a
    52 pad axis leftx -0.5       a stick, from -1 to 1
    60 app background            the window lost focus, or the phone went to the background
    61 app foreground
  A press and its release on the same frame make a tap.
)";
}

bool InputScriptPlayer::load(const std::string& path, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!readFileLimited(path, kMaxScriptBytes, bytes, error)) {
        error = "cannot read input script: " + error;
        return false;
    }
    // The parser works on a view of the bytes but copies names into the events, so the buffer can
    // go when this function returns.
    if (!parseInputScript(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                          events_, error)) {
        error = path + ": " + error;
        return false;
    }
    next_ = 0;
    return true;
}

// Relies on the events being sorted by frame. Testing `<=` rather than equality means that events
// of a skipped frame are still delivered, late but in order, and next_ ensures none is sent twice.
void InputScriptPlayer::deliver(Input& input, long frame) {
    while (next_ < events_.size() && events_[next_].frame <= frame)
        input.queue(events_[next_++].event);
}

} // namespace eng
