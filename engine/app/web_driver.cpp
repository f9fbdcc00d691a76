// The browser's driver: WebGL2 on the page's canvas, input from html5.h, the save folder in
// IndexedDB. The page contract (engine/app/web/index.html and pre.js hold the page's side):
//  - build-web/ holds index.html, tollimere.js, tollimere.wasm and tollimere.data; any static
//    server serves it (the wasm as application/wasm).
//  - The address's query carries the command line's flags by their names: "?autoplay&seed=1&
//    dt=0.0166667&frames=3000" runs as "--autoplay --seed 1 --dt 0.0166667 --frames 3000";
//    "input=URL" fetches that input script first. A bad flag stops the game before it starts:
//    the page shows the message (in #problem) and the console has it.
//  - Every log line is one console line (console.error for "ERROR: ", console.warn for
//    "WARNING: ", else console.log). With "trace" (no value) each frame's trace line, the same JSON
//    as --trace FILE writes, is a console line of its own after "trace ".
//  - window.tollimere.state is "loading", then "running" once the first scene is built, then
//    "ended" with window.tollimere.exitCode once the run is over (its frames done or a bad flag);
//    window.tollimere.firstFrameMs is when the first frame was drawn (performance.now()).
//  - The phone's services are the page's (web_device.cpp): navigator.vibrate, navigator.onLine
//    with its online and offline events, navigator.language, window.open with noopener; the
//    body's padding (env(safe-area-inset-*)) is the safe area.
//  - Under node, `node tollimere.js --headless ...` is the command line itself, with the host's
//    files (--trace, --save-dir, --input ...) under their own paths.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/finger_ids.h"
#include "engine/app/platform.h"
#include "engine/app/web_device.h"
#include "engine/app/web_saves.h"
#include "engine/audio/audio_system.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"

namespace eng {
namespace {

constexpr const char* kCanvas = "#canvas";

// The canvas's place on the page in CSS pixels: events carry client coordinates, which page
// scroll leaves alone (html5.h's own target coordinates move with it).
// clang-format off
EM_JS(void, webCanvasRect, (double* out), {
    const c = document.querySelector("#canvas");
    const r = c ? c.getBoundingClientRect() : {left : 0, top : 0, width : 0, height : 0};
    HEAPF64[(out >> 3) + 0] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width;
    HEAPF64[(out >> 3) + 3] = r.height;
});
// clang-format on

// clang-format off
// The safe area's insets in CSS pixels (top, right, bottom, left), then the viewport's width and
// height: the page pads its body by env(safe-area-inset-*), so the body's padding is the inset.
EM_JS(void, webSafeArea, (double* out), {
    const s = getComputedStyle(document.body);
    const px = v => parseFloat(v) || 0;
    const all = [px(s.paddingTop), px(s.paddingRight), px(s.paddingBottom), px(s.paddingLeft),
                 document.documentElement.clientWidth, document.documentElement.clientHeight];
    all.forEach((v, i) => { HEAPF64[(out >> 3) + i] = v; });
});
// clang-format on

// clang-format off
EM_JS(int, webHasPage, (), { return typeof document === "object" && document.querySelector("#canvas") ? 1 : 0; });
// clang-format on

// "android" and "ios" for a phone"s (or tablet"s) browser, else "web".
// clang-format off
EM_JS(int, webDeviceKind, (), {
    const ua = navigator.userAgent || "";
    if (/Android/i.test(ua)) return 1;
    // iPadOS asks for the desktop's pages as a Mac with a touch screen.
    if (/iPhone|iPad|iPod/i.test(ua) || (/Macintosh/.test(ua) && navigator.maxTouchPoints > 1)) return 2;
    return 0;
});
// clang-format on

// clang-format off
EM_JS(void, webToggleFullscreen, (), {
    const d = document;
    if (d.fullscreenElement || d.webkitFullscreenElement) {
        (d.exitFullscreen || d.webkitExitFullscreen).call(d);
        return;
    }
    const e = d.documentElement;
    const ask = e.requestFullscreen || e.webkitRequestFullscreen;
    if (!ask) return;
    const p = ask.call(e);
    // A phone in fullscreen stays upright where the browser lets a page say so.
    const lock = () => { if (screen.orientation && screen.orientation.lock) screen.orientation.lock("portrait").catch(() => {}); };
    if (p && p.then) p.then(lock).catch(() => {});
    else lock();
});
// clang-format on

// clang-format off
// noopener: the page opened gets no hold on this one. The browser then hands back no window, so a
// blocked popup cannot be told from an opened one: only an address it refused outright fails.
EM_JS(int, webOpenUrl, (const char* url), {
    try {
        window.open(UTF8ToString(url), "_blank", "noopener");
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

// clang-format off
EM_JS(void, webSetTitle, (const char* title), { document.title = UTF8ToString(title); });
// clang-format on

// Key names as the desktop's (SDL's, lower case): "left", "return", "space", "f11", "a".
std::string keyName(const EmscriptenKeyboardEvent& e) {
    static const std::map<std::string, std::string> named = {
        {"ArrowLeft", "left"}, {"ArrowRight", "right"},    {"ArrowUp", "up"},
        {"ArrowDown", "down"}, {"Enter", "return"},        {" ", "space"},
        {"Escape", "escape"},  {"Backspace", "backspace"}, {"Tab", "tab"},
        {"Delete", "delete"},  {"Shift", "left shift"},    {"Control", "left ctrl"},
        {"Alt", "left alt"},   {"Home", "home"},           {"End", "end"},
        {"PageUp", "pageup"},  {"PageDown", "pagedown"},
    };
    const std::string key = e.key;
    if (auto it = named.find(key); it != named.end()) return it->second;
    if (key.size() >= 2 && key[0] == 'F' && std::all_of(key.begin() + 1, key.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) != 0;
        }))
        return "f" + key.substr(1);
    if (key.size() == 1)
        return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(key[0]))));
    return {};
}

class WebDriver : public Driver {
public:
    bool open(const AppOptions& o, std::string& error) override {
        options_ = o;
        if (!webHasPage()) {
            error = "no page to draw in (under node, run it with --headless)";
            return false;
        }
        Settings& s = ctx().settings();
        if (!s.has("platform.device")) {
            const int kind = webDeviceKind();
            s.set("platform.device", kind == 1 ? "android" : kind == 2 ? "ios" : "web");
        }
        ctx().service<Input>().setTouchDevice(Platform::isPhone());
        webSetTitle(Platform::identity().title().c_str());

        EmscriptenWebGLContextAttributes a;
        emscripten_webgl_init_context_attributes(&a);
        a.majorVersion = 2;
        a.minorVersion = 0;
        a.alpha = EM_FALSE;
        a.depth = EM_TRUE;
        a.stencil = EM_FALSE;
        a.antialias = EM_FALSE; // as the desktop's context: no multisampling
        a.premultipliedAlpha = EM_FALSE;
        a.preserveDrawingBuffer = EM_FALSE;
        a.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
        gl_ = emscripten_webgl_create_context(kCanvas, &a);
        if (gl_ <= 0) {
            error = "cannot create a WebGL2 context: this browser has no WebGL2, or it is switched off";
            return false;
        }
        emscripten_webgl_make_context_current(gl_);
        listen();
        installWebDevice();
        WebSaves::load(Platform::saveFolder());
        return true;
    }

    bool readyToBoot() const override { return WebSaves::loaded(); }

    bool finishOpen(std::string& error) override {
        auto backend = makeGlBackend(&error);
        if (!backend) return false;
        ctx().service<RenderSystem>().setBackend(std::move(backend));
        ctx().service<AudioSystem>().openDevice();
        updateOutput();
        last_ = emscripten_get_now();
        return true;
    }

    bool pollEvents(Input& input, long) override {
        if (resized_) updateOutput();
        for (const InputEvent& e : pending_)
            input.queue(e);
        pending_.clear();
        return true;
    }

    float frameTime() override {
        const double now = emscripten_get_now();
        const double dt = (now - last_) / 1000.0;
        last_ = now;
        if (first_) {
            first_ = false;
            return 1.0f / 60.0f;
        }
        return static_cast<float>(std::clamp(dt, 0.0, 0.1)); // a stall (a hidden tab) never becomes a leap
    }

    void endFrame(long frame) override {
        if (ctx().service<Input>().keyDown("f11")) webToggleFullscreen();
        RenderSystem& rs = ctx().service<RenderSystem>();
        auto shots = rs.takeScreenshotRequests();
        if (std::string path = screenshotPath(options_, frame); !path.empty()) shots.push_back({path, 1});
        if (!shots.empty()) {
            int w = 0, h = 0;
            std::vector<std::uint8_t> px;
            std::string error;
            if (rs.backend().readPixels(w, h, px))
                for (const auto& s : shots)
                    if (!writePng(s.path, w, h, px, error))
                        logLine("ERROR: screenshot not written: " + error);
        }
        // The browser presents the canvas when this frame's callback returns.
    }

    void close() override {
        if (Context::exists()) ctx().service<RenderSystem>().setBackend(nullptr);
        unlisten();
        removeWebDevice();
        if (gl_ > 0) emscripten_webgl_destroy_context(gl_);
        gl_ = 0;
    }

    ~WebDriver() override { close(); }

    long drawCalls() const override {
        return Context::exists() ? ctx().service<RenderSystem>().drawCalls() : 0;
    }

    bool openUrl(const std::string& url) override { return webOpenUrl(url.c_str()) != 0; }

private:
    void listen() {
        emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, &WebDriver::onMouse);
        // Moves and releases anywhere, so a drag that leaves the canvas ends where it was let go.
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &WebDriver::onMouse);
        emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE,
                                          &WebDriver::onMouse);
        emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, &WebDriver::onTouch);
        emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, &WebDriver::onTouch);
        emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, &WebDriver::onTouch);
        emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, &WebDriver::onTouch);
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebDriver::onKey);
        emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebDriver::onKey);
        emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebDriver::onFocus);
        emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebDriver::onFocus);
        emscripten_set_visibilitychange_callback(this, EM_TRUE, &WebDriver::onVisibility);
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebDriver::onResize);
        emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE,
                                                 &WebDriver::onFullscreen);
        emscripten_set_webglcontextlost_callback(kCanvas, this, EM_TRUE, &WebDriver::onContextLost);
        emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_TRUE, &WebDriver::onContextRestored);
    }

    void unlisten() { emscripten_html5_remove_all_event_listeners(); }

    // Client pixels (origin top-left) to virtual-screen pixels (origin bottom-left).
    Vec2 fromClient(double x, double y) const {
        double r[4];
        webCanvasRect(r);
        const double cssW = std::max(1.0, r[2]), cssH = std::max(1.0, r[3]);
        const double px = (x - r[0]) / cssW * outW_, py = outH_ - (y - r[1]) / cssH * outH_;
        const Rect a = ctx().service<RenderSystem>().screenArea();
        const Screen& s = screen();
        return {static_cast<float>((px - a.x) / a.width * s.width),
                static_cast<float>((py - a.y) / a.height * s.height)};
    }

    void updateOutput() {
        resized_ = false;
        double cssW = 0, cssH = 0;
        emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
        const double ratio = emscripten_get_device_pixel_ratio();
        outW_ = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
        outH_ = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
        emscripten_set_canvas_element_size(kCanvas, outW_, outH_);
        ctx().service<RenderSystem>().setOutput(outW_, outH_);
        reportSafeArea();
    }

    // How far the unsafe edges reach over the game's screen on the canvas: the page keeps the
    // canvas inside the safe area, so nothing unless a page places it otherwise.
    void reportSafeArea() const {
        double r[4], safe[6];
        webCanvasRect(r);
        webSafeArea(safe);
        const Rect a = ctx().service<RenderSystem>().screenArea();
        // The game's screen in client pixels, top-left origin.
        const double left = r[0] + a.x / outW_ * r[2], width = a.width / outW_ * r[2];
        const double top = r[1] + (outH_ - a.y - a.height) / outH_ * r[3], height = a.height / outH_ * r[3];
        if (width <= 0 || height <= 0) return;
        auto over = [](double reach, double size) { return std::clamp(reach, 0.0, size); };
        const double toX = screen().width / width, toY = screen().height / height;
        Device::reportSafeArea({static_cast<float>(over(safe[0] - top, height) * toY),
                                static_cast<float>(over(left + width - (safe[4] - safe[1]), width) * toX),
                                static_cast<float>(over(top + height - (safe[5] - safe[2]), height) * toY),
                                static_cast<float>(over(safe[3] - left, width) * toX)});
    }

    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
        auto& d = *static_cast<WebDriver*>(self);
        const bool touchDevice = ctx().service<Input>().touchDevice();
        const Vec2 p = d.fromClient(e->clientX, e->clientY);
        if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
            if (touchDevice) {
                if (d.mouseFinger_) d.pending_.push_back({InputEvent::Type::TouchMove, 0, p, {}});
            } else {
                d.pending_.push_back({InputEvent::Type::MouseMove, 0, p, {}});
            }
            return EM_FALSE;
        }
        // The browser's buttons: 0 left, 1 middle, 2 right; the game's: 0 left, 1 right, 2 middle.
        const int b = e->button == 0 ? 0 : e->button == 2 ? 1 : e->button == 1 ? 2 : -1;
        if (b < 0) return EM_FALSE;
        const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
        if (!down && !(d.buttons_ & (1 << b))) return EM_FALSE; // pressed elsewhere on the page
        d.buttons_ = down ? d.buttons_ | (1 << b) : d.buttons_ & ~(1 << b);
        if (touchDevice && b == 0) {
            d.mouseFinger_ = down;
            d.pending_.push_back({down ? InputEvent::Type::TouchDown : InputEvent::Type::TouchUp, 0, p, {}});
        } else {
            d.pending_.push_back({down ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp, b, p, {}});
        }
        return down ? EM_TRUE : EM_FALSE;
    }

    // Every finger that changed; handled here, the browser makes no mouse events of them.
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
        auto& d = *static_cast<WebDriver*>(self);
        const bool ends = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
        const auto t = type == EMSCRIPTEN_EVENT_TOUCHSTART ? InputEvent::Type::TouchDown
                       : ends                              ? InputEvent::Type::TouchUp
                                                           : InputEvent::Type::TouchMove;
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& f = e->touches[i];
            if (!f.isChanged) continue;
            if (t != InputEvent::Type::TouchDown && !d.fingers_.holds(f.identifier)) continue;
            const Vec2 p = d.fromClient(f.clientX, f.clientY);
            d.pending_.push_back({t, d.fingers_.id(f.identifier, ends), p, {}});
        }
        return EM_TRUE;
    }

    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
        auto& d = *static_cast<WebDriver*>(self);
        const std::string name = keyName(*e);
        if (name.empty()) return EM_FALSE;
        if (!e->repeat) {
            InputEvent ev;
            ev.type = type == EMSCRIPTEN_EVENT_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            ev.key = name;
            d.pending_.push_back(ev);
        }
        // The page neither scrolls by the keys that steer nor goes fullscreen by itself; the
        // browser's own keys (reload, find, ...) still work.
        static const char* kept[] = {"left", "right", "up", "down", "space", "f11"};
        return std::any_of(std::begin(kept), std::end(kept), [&](const char* k) { return name == k; })
                   ? EM_TRUE
                   : EM_FALSE;
    }

    static EM_BOOL onFocus(int type, const EmscriptenFocusEvent*, void* self) {
        auto& d = *static_cast<WebDriver*>(self);
        d.pending_.push_back(
            {type == EMSCRIPTEN_EVENT_BLUR ? InputEvent::Type::Background : InputEvent::Type::Foreground,
             0,
             {},
             {}});
        return EM_FALSE;
    }

    static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
        auto& d = *static_cast<WebDriver*>(self);
        d.pending_.push_back(
            {e->hidden ? InputEvent::Type::Background : InputEvent::Type::Foreground, 0, {}, {}});
        return EM_FALSE;
    }

    static EM_BOOL onResize(int, const EmscriptenUiEvent*, void* self) {
        static_cast<WebDriver*>(self)->resized_ = true;
        return EM_FALSE;
    }

    static EM_BOOL onFullscreen(int, const EmscriptenFullscreenChangeEvent*, void* self) {
        static_cast<WebDriver*>(self)->resized_ = true;
        return EM_FALSE;
    }

    // Saying it was handled lets the browser give the context back.
    static EM_BOOL onContextLost(int, const void*, void*) {
        logLine("WARNING: the WebGL context was lost; drawing resumes when the browser restores it");
        return EM_TRUE;
    }

    static EM_BOOL onContextRestored(int, const void*, void* self) {
        auto& d = *static_cast<WebDriver*>(self);
        emscripten_webgl_make_context_current(d.gl_);
        if (ctx().service<RenderSystem>().backend().restore())
            logLine("The WebGL context was restored");
        else
            logLine("ERROR: the WebGL context was restored but the drawing could not be rebuilt");
        d.resized_ = true;
        return EM_TRUE;
    }

    AppOptions options_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl_ = 0;
    std::vector<InputEvent> pending_;
    FingerIds fingers_;
    int buttons_ = 0, outW_ = 1, outH_ = 1;
    bool first_ = true, resized_ = false, mouseFinger_ = false;
    double last_ = 0;
};

} // namespace

std::unique_ptr<Driver> makeWindowDriver() {
    return std::make_unique<WebDriver>();
}

} // namespace eng
