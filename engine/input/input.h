#pragma once
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};      // pixels, origin bottom-left
    Vec2 deltaPosition{0, 0}; // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// One event of the input stream: what the window delivers and what an input script writes down.
struct InputEvent {
    enum class Type {
        TouchDown,
        TouchMove,
        TouchUp,
        MouseDown,
        MouseMove,
        MouseUp,
        KeyDown,
        KeyUp,
        Tap,
        PadDown,
        PadUp,
        PadAxis, // a gamepad's button, or one of its sticks moved
        Background,
        Foreground // the window lost or regained focus; a phone left or came back
    };
    Type type = Type::MouseMove;
    int id = 0;             // finger id, or mouse button (0 left)
    Vec2 position{0, 0};    // pixels, origin bottom-left; for PadAxis, x is the value in [-1, 1]
    std::string key;        // key name ("escape", "space", "f11", "a"), pad button or axis name
                            // ("a", "start", "dpleft", "leftx") or, for Tap, the object's name
    bool synthetic = false; // made by the game from other input: played again, not recorded
};

// The state the game reads each frame, built from the events queued for it.
class Input {
public:
    // Called by the drivers.
    void queue(const InputEvent& e) { queued_.push_back(e); }
    void beginFrame();

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int i) const { return touches_.at(static_cast<std::size_t>(i)); }
    const std::vector<Touch>& touches() const { return touches_; }

    bool mouseButton(int b) const { return b >= 0 && b < 3 && held_[b]; }
    bool mouseButtonDown(int b) const { return b >= 0 && b < 3 && down_[b]; }
    bool mouseButtonUp(int b) const { return b >= 0 && b < 3 && up_[b]; }
    Vec2 mousePosition() const { return mouse_; }

    bool key(std::string_view k) const;
    bool keyDown(std::string_view k) const;
    bool keyUp(std::string_view k) const;

    // Gamepads: buttons by SDL's names ("a", "b", "start", "dpleft", "dpright"), sticks by axis
    // ("leftx", "lefty") in [-1, 1]. Every connected pad feeds the same state.
    bool padButton(std::string_view b) const;
    bool padButtonDown(std::string_view b) const;
    float padAxis(std::string_view axis) const;

    // The window lost focus or the phone went to the background this frame / is there now.
    bool wentToBackground() const { return wentBackground_; }
    bool inBackground() const { return background_; }
    // Whether leaving the window should pause the game. A benchmark's run keeps going: a pause
    // there would measure the pause screen, not the game.
    void setBackgroundPauses(bool pauses) { backgroundPauses_ = pauses; }
    bool backgroundPauses() const { return backgroundPauses_; }

    // Nothing on screen moves: the window may sleep until the next event instead of drawing
    // frames at full rate (a paused game).
    void setWaitForEvents(bool wait) { waitForEvents_ = wait; }
    // The application forbids it while a script or a screenshot still waits for its frame.
    void setMayWait(bool may) { mayWait_ = may; }
    bool waitForEvents() const { return waitForEvents_ && mayWait_; }

    // Where a tap on a named interface object lands on screen; set by whoever knows the
    // interface (none: the tap is dropped).
    using TapResolver = std::function<std::optional<Vec2>(std::string_view name)>;
    void setTapResolver(TapResolver r) { resolver_ = std::move(r); }
    // Taps press through the touch path when true, else through the mouse path.
    void setTouchDevice(bool touch) { touchDevice_ = touch; }
    bool touchDevice() const { return touchDevice_; }

    // Every event delivered so far, by frame (for recording a session).
    using Recorder = std::function<void(const InputEvent&)>;
    void setRecorder(Recorder r) { recorder_ = std::move(r); }

private:
    void apply(const InputEvent& e);

    std::vector<InputEvent> queued_;
    std::vector<InputEvent> carry_; // releases of presses made this frame, for the next one
    std::vector<Touch> touches_;
    bool held_[3] = {false, false, false};
    bool down_[3] = {false, false, false};
    bool up_[3] = {false, false, false};
    Vec2 mouse_{0, 0};
    std::set<std::string, std::less<>> keysHeld_, keysDown_, keysUp_;
    std::vector<std::string> padHeld_, padDown_;
    std::vector<std::pair<std::string, float>> padAxes_;
    bool background_ = false, wentBackground_ = false, waitForEvents_ = false, mayWait_ = true;
    bool backgroundPauses_ = true;
    TapResolver resolver_;
    Recorder recorder_;
    bool touchDevice_ = false;
};

// The input script: one event per line, "<frame> <event> <arguments>", '#' starts a comment.
//   12 touch down 0 384 200     12 touch move 0 400 200     14 touch up 0
//   20 mouse down 384 512       21 mouse move 390 512       22 mouse up
//   30 key down escape          31 key up escape            40 tap PlayButton
//   50 pad down a               51 pad up a                 52 pad axis leftx -0.5
//   60 app background           61 app foreground
struct ScriptedEvent {
    long frame;
    InputEvent event;
};
// Parses a script; false with `error` naming the line, the column and what was expected there
// when it is malformed.
bool parseInputScript(std::string_view text, std::vector<ScriptedEvent>& out, std::string& error);
std::string formatInputEvent(long frame, const InputEvent& e);
// The script format in a few lines, for a program's --help.
std::string inputScriptHelp();

// Plays a script into the input, frame by frame, in a window as well as headless.
class InputScriptPlayer {
public:
    // Larger scripts are refused unread.
    static constexpr std::size_t kMaxScriptBytes = 64u << 20;
    // False with `error` set when the file cannot be read or is malformed.
    bool load(const std::string& path, std::string& error);
    void deliver(Input& input, long frame);
    bool done() const { return next_ >= events_.size(); }

private:
    std::vector<ScriptedEvent> events_;
    std::size_t next_ = 0;
};

} // namespace eng
