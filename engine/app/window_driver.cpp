#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/app/app.h"
#include "engine/app/platform.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"

namespace eng {
namespace {

// The desktop window: SDL2 with an OpenGL 3.3 core context. The game always sees its virtual
// portrait screen; the window shows it scaled and letterboxed.
class WindowDriver : public Driver {
public:
    bool open(const AppOptions& o, std::string& error) override {
        options_ = o;
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0"); // fingers arrive as fingers only
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("cannot start the display: ") + SDL_GetError();
            return false;
        }
        videoUp_ = true;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        const std::string& title = Platform::identity().title();
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(64, o.windowWidth), std::max(64, o.windowHeight), flags);
        if (!window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        SDL_SetWindowMinimumSize(window_, 120, 160);
        gl_ = SDL_GL_CreateContext(window_);
        if (!gl_) {
            error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
            return false;
        }
        SDL_GL_SetSwapInterval(o.uncapped ? 0 : 1);
        auto backend = makeGlBackend(&error);
        if (!backend) return false;
        ctx().service<RenderSystem>().setBackend(std::move(backend));
        updateOutput();
        last_ = SDL_GetPerformanceCounter();
        return true;
    }

    bool pollEvents(Input& input, long) override {
        SDL_Event e;
        bool keepGoing = true;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT: keepGoing = false; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) updateOutput();
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) tellRoots("UMSG_PAUSE_SOUND");
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) tellRoots("UMSG_RESUME_SOUND");
                else if (e.window.event == SDL_WINDOWEVENT_CLOSE) keepGoing = false;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                std::string name = keyName(e.key.keysym.sym);
                if (name.empty()) break;
                if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) toggleFullscreen();
                InputEvent ev;
                ev.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
                ev.key = name;
                input.queue(ev);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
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
                int id = fingerId(e.tfinger.fingerId, e.type == SDL_FINGERUP);
                auto t = e.type == SDL_FINGERDOWN ? InputEvent::Type::TouchDown
                                                   : e.type == SDL_FINGERUP ? InputEvent::Type::TouchUp : InputEvent::Type::TouchMove;
                input.queue({t, id, p, {}});
                break;
            }
            default: break;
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
        RenderSystem& rs = ctx().service<RenderSystem>();
        auto shots = rs.takeScreenshotRequests();
        if (frame == options_.screenshotFrame && !options_.screenshotFile.empty()) shots.push_back({options_.screenshotFile, 1});
        if (!shots.empty()) {
            int w = 0, h = 0;
            if (rs.backend().readPixels(w, h, pixels_))
                for (const auto& s : shots) save(s.path, std::max(1, s.superSize), w, h);
        }
        SDL_GL_SwapWindow(window_);
        if (!options_.uncapped) {
            // Vsync may be missing (a virtual display): hold the frame to 60 per second ourselves.
            double target = 1.0 / 60.0;
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
            if (spent < target - 0.002) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
        }
    }

    void close() override {
        if (Context::exists()) ctx().service<RenderSystem>().setBackend(nullptr);
        if (gl_) SDL_GL_DeleteContext(gl_);
        if (window_) SDL_DestroyWindow(window_);
        gl_ = nullptr;
        window_ = nullptr;
        if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        videoUp_ = false;
    }

    ~WindowDriver() override { close(); }

    long drawCalls() const override { return Context::exists() ? ctx().service<RenderSystem>().drawCalls() : 0; }

    // SDL hands the address to the desktop's opener without a shell.
    bool openUrl(const std::string& url) override { return SDL_OpenURL(url.c_str()) == 0; }

private:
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
        float sx = w > 0 ? static_cast<float>(dw) / static_cast<float>(w) : 1, sy = h > 0 ? static_cast<float>(dh) / static_cast<float>(h) : 1;
        Rect a = ctx().service<RenderSystem>().screenArea();
        const Screen& s = screen();
        float px = x * sx, py = static_cast<float>(dh) - y * sy; // drawable pixels from the bottom
        return {(px - a.x) / a.width * static_cast<float>(s.width), (py - a.y) / a.height * static_cast<float>(s.height)};
    }

    int fingerId(SDL_FingerID f, bool release) {
        auto it = fingers_.find(f);
        int id;
        if (it != fingers_.end()) {
            id = it->second;
        } else {
            id = 0;
            for (bool taken = true; taken; ++id) {
                taken = false;
                for (auto& [k, v] : fingers_) taken = taken || v == id;
                if (!taken) break;
            }
            fingers_[f] = id;
        }
        if (release) fingers_.erase(f);
        return id;
    }

    static std::string keyName(SDL_Keycode k) {
        std::string n = SDL_GetKeyName(k);
        for (auto& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return n;
    }

    void toggleFullscreen() {
        bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        updateOutput();
    }

    // Every root object hears it; the sound manager pauses or resumes the game's audio.
    static void tellRoots(const char* message) {
        for (GameObject* root : scene().roots()) root->sendMessage(message);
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
                    std::copy_n(&pixels_[(static_cast<std::size_t>(y / superSize) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x / superSize)) * 4],
                                4, &big[(static_cast<std::size_t>(y) * static_cast<std::size_t>(W) + static_cast<std::size_t>(x)) * 4]);
            ok = writePng(path, W, H, big, error);
        }
        if (!ok) logLine("ERROR: screenshot not written: " + error);
    }

    AppOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    bool videoUp_ = false, first_ = true, mouseFinger_ = false;
    Uint64 last_ = 0;
    std::map<SDL_FingerID, int> fingers_;
    std::vector<std::uint8_t> pixels_;
};

} // namespace

std::unique_ptr<Driver> makeWindowDriver() { return std::make_unique<WindowDriver>(); }

} // namespace eng
