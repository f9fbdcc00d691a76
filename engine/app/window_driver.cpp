#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <map>

#include "engine/app/app.h"
#include "engine/app/finger_ids.h"
#include "engine/app/gamepad_mappings.h"
#include "engine/app/platform.h"
#include "engine/app/sdl_device.h"
#include "engine/audio/audio_system.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"

namespace eng {
namespace {

// Samples per pixel at the 3D edges when the settings name none: measured on a software
// renderer against the frame budget.
constexpr double kDefaultAntialias = 0;

// The multisampling a setting asks for: 0 (none), 2 or 4.
int antialiasSamples(double setting) {
    return setting >= 4 ? 4 : setting >= 2 ? 2 : 0;
}

// The desktop window: SDL2 with an OpenGL 3.3 core context. The game always sees its virtual
// portrait screen; the window shows it scaled and letterboxed.
class WindowDriver : public Driver {
public:
    bool open(const AppOptions& o, std::string&) override {
        options_ = o;
        samples_ = antialiasSamples(ctx().settings().getNumber("render.antialias", kDefaultAntialias));
        windowed_.w = std::max(64, o.windowWidth);
        windowed_.h = std::max(64, o.windowHeight);
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0"); // fingers arrive as fingers only
        // The game takes no typed text: X's table of composed characters (thousands of lines that
        // SDL's input method would parse at start-up) is left unread. Set before any other thread runs.
        setenv("XCOMPOSEFILE", "/dev/null", 0);
        // Most of a tenth of a second goes on the display, the window and above all the driver
        // behind its context: they are made on a thread of their own while the game builds its
        // first scene, and this thread takes them over in finishOpen. Until then nothing here
        // touches SDL, and that thread touches nothing of the game's.
        opening_ = std::async(std::launch::async, [this] { return makeWindow(); });
        return true;
    }

    bool finishOpen(std::string& error) override {
        Made made = opening_.get();
        for (const std::string& line : made.log)
            logLine(line);
        if (!made.error.empty()) {
            error = made.error;
            return false;
        }
        if (SDL_GL_MakeCurrent(window_, gl_) != 0) {
            error = std::string("cannot use the OpenGL context: ") + SDL_GetError();
            return false;
        }
        SDL_GL_SetSwapInterval(options_.uncapped ? 0 : 1);
        ctx().service<RenderSystem>().setBackend(std::move(made.backend));
        ctx().service<AudioSystem>().openDeviceInBackground(std::move(made.audio));
        installSdlDevice();
        updateOutput();
        last_ = SDL_GetPerformanceCounter();
        return true;
    }

    bool pollEvents(Input& input, long) override {
        SDL_Event e;
        bool keepGoing = true;
        // A game with nothing moving sleeps until something happens (or half a second passes).
        bool have = input.waitForEvents() ? SDL_WaitEventTimeout(&e, 500) != 0 : SDL_PollEvent(&e) != 0;
        for (; have; have = SDL_PollEvent(&e) != 0) {
            switch (e.type) {
            case SDL_QUIT:
                keepGoing = false;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    updateOutput();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    input.queue({InputEvent::Type::Background, 0, {}, {}});
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    input.queue({InputEvent::Type::Foreground, 0, {}, {}});
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    keepGoing = false;
                    break;
                default:
                    break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                input.queue({InputEvent::Type::Background, 0, {}, {}});
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                input.queue({InputEvent::Type::Foreground, 0, {}, {}});
                break;
            case SDL_CONTROLLERDEVICEADDED:
                openGamepad(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                closeGamepad(e.cdevice.which);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                const char* name = SDL_GameControllerGetStringForButton(
                    static_cast<SDL_GameControllerButton>(e.cbutton.button));
                if (!name) break;
                InputEvent ev;
                ev.type =
                    e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::PadDown : InputEvent::Type::PadUp;
                ev.key = name;
                input.queue(ev);
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                const char* name =
                    SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
                if (!name) break;
                // In hundredths, so a resting stick's noise is not a stream of events.
                const float v =
                    std::round(std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f) *
                               100.0f) /
                    100.0f;
                float& last = axes_[name];
                if (v == last) break;
                last = v;
                InputEvent ev;
                ev.type = InputEvent::Type::PadAxis;
                ev.key = name;
                ev.position = {v, 0};
                input.queue(ev);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                std::string name = keyName(e.key.keysym.sym);
                if (name.empty()) break;
                InputEvent ev;
                ev.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
                ev.key = name;
                input.queue(ev);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                        : e.button.button == SDL_BUTTON_RIGHT  ? 1
                        : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                               : -1;
                if (b < 0) break;
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                Vec2 p = fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                if (input.touchDevice() && b == 0) {
                    // An emulated phone: the left button is a finger.
                    mouseFinger_ = down;
                    input.queue({down ? InputEvent::Type::TouchDown : InputEvent::Type::TouchUp, 0, p, {}});
                } else {
                    input.queue({down ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp, b, p, {}});
                }
                break;
            }
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Vec2 p = fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                if (input.touchDevice()) {
                    if (mouseFinger_) input.queue({InputEvent::Type::TouchMove, 0, p, {}});
                } else {
                    input.queue({InputEvent::Type::MouseMove, 0, p, {}});
                }
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int w = 0, h = 0;
                SDL_GetWindowSize(window_, &w, &h);
                Vec2 p = fromWindow(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
                int id = fingers_.id(e.tfinger.fingerId, e.type == SDL_FINGERUP);
                auto t = e.type == SDL_FINGERDOWN ? InputEvent::Type::TouchDown
                         : e.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                                  : InputEvent::Type::TouchMove;
                input.queue({t, id, p, {}});
                break;
            }
            default:
                break;
            }
        }
        return keepGoing;
    }

    float frameTime() override {
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
        last_ = now;
        if (first_) {
            first_ = false;
            return 1.0f / 60.0f;
        }
        return static_cast<float>(std::clamp(dt, 0.0, 0.1)); // a stall never becomes a leap
    }

    void endFrame(long frame) override {
        // Read from the frame's input, so a scripted F11 works like a pressed one.
        if (ctx().service<Input>().keyDown("f11")) toggleFullscreen();
        RenderSystem& rs = ctx().service<RenderSystem>();
        auto shots = rs.takeScreenshotRequests();
        if (std::string path = screenshotPath(options_, frame); !path.empty()) shots.push_back({path, 1});
        if (!shots.empty()) {
            int w = 0, h = 0;
            if (rs.backend().readPixels(w, h, pixels_))
                for (const auto& s : shots)
                    save(s.path, std::max(1, s.superSize), w, h);
        }
        SDL_GL_SwapWindow(window_);
        if (!options_.uncapped && !ctx().service<Input>().waitForEvents()) {
            // Vsync may be missing (a virtual display): hold the frame to 60 per second ourselves.
            double target = 1.0 / std::max(1, ctx().time().targetFrameRate);
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - last_) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
            if (spent < target - 0.002) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
        }
    }

    void close() override {
        if (opening_.valid()) {
            // Never taken over: what was made goes with the context current here.
            Made made = opening_.get();
            if (gl_) SDL_GL_MakeCurrent(window_, gl_);
        }
        if (Context::exists()) ctx().service<RenderSystem>().setBackend(nullptr);
        if (Context::exists()) removeSdlDevice();
        for (auto& [id, pad] : pads_)
            SDL_GameControllerClose(pad);
        pads_.clear();
        if (gl_) SDL_GL_DeleteContext(gl_);
        if (window_) SDL_DestroyWindow(window_);
        gl_ = nullptr;
        window_ = nullptr;
        if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
        videoUp_ = false;
    }

    ~WindowDriver() override { close(); }

    long drawCalls() const override {
        return Context::exists() ? ctx().service<RenderSystem>().drawCalls() : 0;
    }

    // SDL hands the address to the desktop's opener without a shell.
    bool openUrl(const std::string& url) override { return SDL_OpenURL(url.c_str()) == 0; }

private:
    // What the opening thread hands over; its log lines wait for this thread's log.
    struct Made {
        std::string error;
        std::vector<std::string> log;
        std::unique_ptr<RenderBackend> backend;
        std::future<AudioSystem::OpenedDevice> audio;
    };

    Made makeWindow() {
        Made made;
        made.error = openWindow(made);
        if (gl_) SDL_GL_MakeCurrent(window_, nullptr); // free to be made current on the game's thread
        SDL_TLSCleanup();
        return made;
    }

    std::string openWindow(Made& made) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            return std::string("cannot start the display: ") + SDL_GetError();
        videoUp_ = true;
        openGamepads(made.log);
        // After the display and the gamepads, which SDL counts as the audio does: the device opens
        // while the window and its context are made.
        made.audio = AudioSystem::startOpeningDevice();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        const std::string& title = Platform::identity().title();
        // Multisampled when asked; a display that offers no such buffers gets a plain window.
        for (int samples : {samples_, 0}) {
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
            window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       windowed_.w, windowed_.h, flags);
            if (window_) gl_ = SDL_GL_CreateContext(window_);
            if (gl_) break;
            if (window_) SDL_DestroyWindow(window_);
            window_ = nullptr;
            if (samples > 1)
                made.log.push_back("WARNING: no " + std::to_string(samples) + "x multisampling here (" +
                                   SDL_GetError() + "); edges are drawn without");
            if (samples <= 1) break;
        }
        if (!window_) return std::string("cannot open a window: ") + SDL_GetError();
        if (!gl_) return std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
        SDL_SetWindowMinimumSize(window_, 120, 160);
        std::string error;
        made.backend = makeGlBackend(&error);
        return error;
    }

    void updateOutput() {
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        ctx().service<RenderSystem>().setOutput(std::max(1, dw), std::max(1, dh));
    }

    // Window points (origin top-left) to virtual-screen pixels (origin bottom-left).
    Vec2 fromWindow(float x, float y) const {
        int w = 0, h = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window_, &w, &h);
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        float sx = w > 0 ? static_cast<float>(dw) / static_cast<float>(w) : 1,
              sy = h > 0 ? static_cast<float>(dh) / static_cast<float>(h) : 1;
        Rect a = ctx().service<RenderSystem>().screenArea();
        const Screen& s = screen();
        float px = x * sx, py = static_cast<float>(dh) - y * sy; // drawable pixels from the bottom
        return {(px - a.x) / a.width * static_cast<float>(s.width),
                (py - a.y) / a.height * static_cast<float>(s.height)};
    }

    static std::string keyName(SDL_Keycode k) {
        if (k == SDLK_AC_BACK) return "back"; // a phone's back gesture or button
        std::string n = SDL_GetKeyName(k);
        for (auto& c : n)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return n;
    }

    // Desktop fullscreen (no mode change) and back to the window's own size and place. Without
    // a window manager nobody acts on the fullscreen request, so the window is also made
    // borderless and as big as its display by hand, and put back by hand.
    void toggleFullscreen() {
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
        if (!full) {
            SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
            SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
            SDL_Rect display{0, 0, windowed_.w, windowed_.h};
            SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display);
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, display.x, display.y);
            SDL_SetWindowSize(window_, display.w, display.h);
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
            SDL_SetWindowFullscreen(window_, 0);
            SDL_SetWindowBordered(window_, SDL_TRUE);
            SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
            SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        }
        updateOutput();
    }

    // Pads already plugged in arrive as "added" events too; extra mappings may sit beside the settings.
    void openGamepads(std::vector<std::string>& log) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            log.push_back(std::string("WARNING: no gamepads: ") + SDL_GetError());
            return;
        }
        const std::string extra = Platform::configFolder() + "gamecontrollerdb.txt";
        std::error_code ec;
        std::string error;
        if (std::filesystem::exists(std::filesystem::symlink_status(extra, ec)) &&
            loadGamepadMappings(extra, error) < 0)
            log.push_back("WARNING: gamepad mappings not read: " + error);
    }
    void openGamepad(int index) {
        if (!SDL_IsGameController(index)) return;
        SDL_GameController* pad = SDL_GameControllerOpen(index);
        if (!pad) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        if (pads_.count(id)) {
            SDL_GameControllerClose(pad);
            return;
        }
        pads_[id] = pad;
        const char* name = SDL_GameControllerName(pad);
        logLine(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
    }
    void closeGamepad(SDL_JoystickID id) {
        auto it = pads_.find(id);
        if (it == pads_.end()) return;
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
        logLine("Gamepad disconnected");
    }

    void save(const std::string& path, int superSize, int w, int h) {
        std::string error;
        bool ok;
        if (superSize == 1) {
            ok = writePng(path, w, h, pixels_, error);
        } else {
            int W = w * superSize, H = h * superSize;
            std::vector<std::uint8_t> big(static_cast<std::size_t>(W) * static_cast<std::size_t>(H) * 4);
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x)
                    std::copy_n(
                        &pixels_[(static_cast<std::size_t>(y / superSize) * static_cast<std::size_t>(w) +
                                  static_cast<std::size_t>(x / superSize)) *
                                 4],
                        4,
                        &big[(static_cast<std::size_t>(y) * static_cast<std::size_t>(W) +
                              static_cast<std::size_t>(x)) *
                             4]);
            ok = writePng(path, W, H, big, error);
        }
        if (!ok) logLine("ERROR: screenshot not written: " + error);
    }

    AppOptions options_;
    int samples_ = 0; // multisampling asked for by the settings
    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    bool videoUp_ = false, first_ = true, mouseFinger_ = false;
    Uint64 last_ = 0;
    FingerIds fingers_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    std::map<std::string, float> axes_;
    struct {
        int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = 540, h = 720;
    } windowed_;
    std::vector<std::uint8_t> pixels_;
    std::future<Made> opening_;
};

} // namespace

std::unique_ptr<Driver> makeWindowDriver() {
    return std::make_unique<WindowDriver>();
}

} // namespace eng
