#include "engine/input/input.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace eng {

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
    for (int b = 0; b < 3; ++b) down_[b] = up_[b] = false;
    keysDown_.clear();
    keysUp_.clear();
    padDown_.clear();
    wentBackground_ = false;

    std::vector<InputEvent> events = std::move(carry_);
    carry_.clear();
    events.insert(events.end(), queued_.begin(), queued_.end());
    queued_.clear();
    for (auto& e : events) apply(e);
}

void Input::apply(const InputEvent& e) {
    auto findTouch = [&](int id) {
        return std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == id; });
    };
    // A press and its release in one frame (a quick click, a fast finger) is a tap: the press
    // shows this frame and the release on the next, so every reader sees both.
    const bool pressedThisFrame =
        (e.type == InputEvent::Type::TouchUp &&
         [&] { auto it = findTouch(e.id); return it != touches_.end() && it->phase == TouchPhase::Began; }()) ||
        (e.type == InputEvent::Type::MouseUp && e.id >= 0 && e.id <= 2 && down_[e.id]);
    if (pressedThisFrame) {
        carry_.push_back(e);
        return;
    }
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
        it->deltaPosition += e.position - it->position;
        it->position = e.position;
        if (it->phase == TouchPhase::Stationary) it->phase = TouchPhase::Moved;
        break;
    }
    case InputEvent::Type::TouchUp: {
        auto it = findTouch(e.id);
        if (it != touches_.end()) it->phase = TouchPhase::Ended;
        break;
    }
    case InputEvent::Type::MouseDown:
        if (e.id < 0 || e.id > 2) break;
        mouse_ = e.position;
        if (!held_[e.id]) down_[e.id] = true;
        held_[e.id] = true;
        break;
    case InputEvent::Type::MouseMove: mouse_ = e.position; break;
    case InputEvent::Type::MouseUp:
        if (e.id < 0 || e.id > 2) break;
        if (held_[e.id]) up_[e.id] = true;
        held_[e.id] = false;
        break;
    case InputEvent::Type::KeyDown:
        if (std::find(keysHeld_.begin(), keysHeld_.end(), e.key) == keysHeld_.end()) {
            keysHeld_.push_back(e.key);
            keysDown_.push_back(e.key);
        }
        break;
    case InputEvent::Type::KeyUp:
        keysHeld_.erase(std::remove(keysHeld_.begin(), keysHeld_.end(), e.key), keysHeld_.end());
        keysUp_.push_back(e.key);
        break;
    case InputEvent::Type::PadDown:
        if (std::find(padHeld_.begin(), padHeld_.end(), e.key) == padHeld_.end()) {
            padHeld_.push_back(e.key);
            padDown_.push_back(e.key);
        }
        break;
    case InputEvent::Type::PadUp: padHeld_.erase(std::remove(padHeld_.begin(), padHeld_.end(), e.key), padHeld_.end()); break;
    case InputEvent::Type::PadAxis: {
        auto it = std::find_if(padAxes_.begin(), padAxes_.end(), [&](auto& a) { return a.first == e.key; });
        const float v = std::clamp(e.position.x, -1.0f, 1.0f);
        if (it == padAxes_.end()) padAxes_.emplace_back(e.key, v);
        else it->second = v;
        break;
    }
    case InputEvent::Type::Background:
        wentBackground_ = wentBackground_ || !background_;
        background_ = true;
        break;
    case InputEvent::Type::Foreground: background_ = false; break;
    case InputEvent::Type::Tap: {
        if (!resolver_) break;
        auto pos = resolver_(e.key);
        if (!pos) break;
        // A press and a release, as a finger or the mouse would make them.
        InputEvent press{touchDevice_ ? InputEvent::Type::TouchDown : InputEvent::Type::MouseDown, touchDevice_ ? 90 : 0,
                         *pos, {}, e.synthetic};
        InputEvent release = press;
        release.type = touchDevice_ ? InputEvent::Type::TouchUp : InputEvent::Type::MouseUp;
        apply(press);
        apply(release);
        break;
    }
    }
}

bool Input::key(std::string_view k) const {
    return std::find(keysHeld_.begin(), keysHeld_.end(), k) != keysHeld_.end();
}
bool Input::keyDown(std::string_view k) const {
    return std::find(keysDown_.begin(), keysDown_.end(), k) != keysDown_.end();
}
bool Input::keyUp(std::string_view k) const {
    return std::find(keysUp_.begin(), keysUp_.end(), k) != keysUp_.end();
}
bool Input::padButton(std::string_view b) const {
    return std::find(padHeld_.begin(), padHeld_.end(), b) != padHeld_.end();
}
bool Input::padButtonDown(std::string_view b) const {
    return std::find(padDown_.begin(), padDown_.end(), b) != padDown_.end();
}
float Input::padAxis(std::string_view axis) const {
    for (const auto& [name, value] : padAxes_)
        if (name == axis) return value;
    return 0.0f;
}

bool parseInputScript(std::string_view text, std::vector<ScriptedEvent>& out, std::string& error) {
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream ls(line);
        long frame;
        std::string device, action;
        if (!(ls >> frame)) {
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            error = "line " + std::to_string(lineNo) + ": expected a frame number";
            return false;
        }
        auto bad = [&](const char* what) {
            error = "line " + std::to_string(lineNo) + ": " + what;
            return false;
        };
        if (frame < 0) return bad("negative frame");
        if (!(ls >> device)) return bad("expected touch, mouse, key, pad, app or tap");
        InputEvent e;
        if (device == "tap") {
            if (!(ls >> e.key)) return bad("tap needs an object name");
            e.type = InputEvent::Type::Tap;
        } else if (device == "key") {
            if (!(ls >> action >> e.key)) return bad("key needs down|up and a key name");
            if (action == "down") e.type = InputEvent::Type::KeyDown;
            else if (action == "up") e.type = InputEvent::Type::KeyUp;
            else return bad("key action must be down or up");
        } else if (device == "pad") {
            if (!(ls >> action >> e.key)) return bad("pad needs down|up|axis and a button or axis name");
            if (action == "down") e.type = InputEvent::Type::PadDown;
            else if (action == "up") e.type = InputEvent::Type::PadUp;
            else if (action == "axis") e.type = InputEvent::Type::PadAxis;
            else return bad("pad action must be down, up or axis");
            if (action == "axis" && !(ls >> e.position.x)) return bad("pad axis needs a value");
        } else if (device == "app") {
            if (!(ls >> action)) return bad("app needs background or foreground");
            if (action == "background") e.type = InputEvent::Type::Background;
            else if (action == "foreground") e.type = InputEvent::Type::Foreground;
            else return bad("app action must be background or foreground");
        } else if (device == "touch") {
            if (!(ls >> action >> e.id)) return bad("touch needs down|move|up and a finger id");
            if (action == "down") e.type = InputEvent::Type::TouchDown;
            else if (action == "move") e.type = InputEvent::Type::TouchMove;
            else if (action == "up") e.type = InputEvent::Type::TouchUp;
            else return bad("touch action must be down, move or up");
            if (action != "up" && !(ls >> e.position.x >> e.position.y)) return bad("touch needs x y");
        } else if (device == "mouse") {
            if (!(ls >> action)) return bad("mouse needs down|move|up");
            if (action == "down") e.type = InputEvent::Type::MouseDown;
            else if (action == "move") e.type = InputEvent::Type::MouseMove;
            else if (action == "up") e.type = InputEvent::Type::MouseUp;
            else return bad("mouse action must be down, move or up");
            if (action != "up" && !(ls >> e.position.x >> e.position.y)) return bad("mouse needs x y");
        } else {
            return bad("unknown event kind");
        }
        out.push_back({frame, e});
    }
    std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    return true;
}

namespace {
// The shortest text that reads back to the same float, so a replayed drag is the same drag.
std::string shortestFloat(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
} // namespace

std::string formatInputEvent(long frame, const InputEvent& e) {
    std::ostringstream o;
    o << frame << ' ';
    auto xy = [&] { o << ' ' << shortestFloat(e.position.x) << ' ' << shortestFloat(e.position.y); };
    switch (e.type) {
    case InputEvent::Type::TouchDown: o << "touch down " << e.id; xy(); break;
    case InputEvent::Type::TouchMove: o << "touch move " << e.id; xy(); break;
    case InputEvent::Type::TouchUp: o << "touch up " << e.id; break;
    case InputEvent::Type::MouseDown: o << "mouse down"; xy(); break;
    case InputEvent::Type::MouseMove: o << "mouse move"; xy(); break;
    case InputEvent::Type::MouseUp: o << "mouse up"; break;
    case InputEvent::Type::KeyDown: o << "key down " << e.key; break;
    case InputEvent::Type::KeyUp: o << "key up " << e.key; break;
    case InputEvent::Type::Tap: o << "tap " << e.key; break;
    case InputEvent::Type::PadDown: o << "pad down " << e.key; break;
    case InputEvent::Type::PadUp: o << "pad up " << e.key; break;
    case InputEvent::Type::PadAxis: o << "pad axis " << e.key << ' ' << shortestFloat(e.position.x); break;
    case InputEvent::Type::Background: o << "app background"; break;
    case InputEvent::Type::Foreground: o << "app foreground"; break;
    }
    return o.str();
}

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
    30 key down escape           keys by name: left, right, a, d, return, space, escape, f11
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
    std::ifstream in(path);
    if (!in) {
        error = "cannot read input script " + path;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (!parseInputScript(ss.str(), events_, error)) {
        error = path + ": " + error;
        return false;
    }
    next_ = 0;
    return true;
}

void InputScriptPlayer::deliver(Input& input, long frame) {
    while (next_ < events_.size() && events_[next_].frame <= frame) input.queue(events_[next_++].event);
}

} // namespace eng
