#include <emscripten.h>

#include "engine/app/app_run.h"

// In a page the frames run from the browser's animation frames (a blocking loop would hold the
// page); headless (under node) they run in a loop, as fast as they go.
namespace eng {
namespace {

std::unique_ptr<AppRun> gRun;
bool gBooted = false, gDrawn = false;

// clang-format off
EM_JS(void, webRunState, (const char* state, int exitCode), {
    const t = (typeof window === "object") ? (window.tollimere = window.tollimere || {}) : {};
    t.state = UTF8ToString(state);
    if (t.state === "ended") t.exitCode = exitCode;
    if (Module.onRunState) Module.onRunState(t.state, exitCode);
});
// clang-format on

// The first frame is on the canvas: its time from the page's request (the page's own clock).
// clang-format off
EM_JS(void, webFirstFrame, (), {
    if (typeof window === "object" && window.tollimere) window.tollimere.firstFrameMs = performance.now();
});
// clang-format on

void end() {
    const int code = gRun->finish();
    gRun.reset();
    emscripten_cancel_main_loop();
    webRunState("ended", code);
    emscripten_force_exit(code);
}

void tick() {
    if (!gBooted) {
        if (!gRun->readyToBoot()) return; // the saves are still coming in
        gBooted = true;
        if (!gRun->boot()) return end();
        webRunState("running", 0);
    }
    if (!gRun->step()) return end();
    if (!gDrawn) webFirstFrame();
    gDrawn = true;
}

} // namespace

int runMainLoop(std::unique_ptr<AppRun> run) {
    if (!run->start()) {
        const int code = run->finish();
        webRunState("ended", code);
        return code;
    }
    if (run->headless()) {
        if (run->boot())
            while (run->step()) {
            }
        return run->finish();
    }
    gRun = std::move(run);
    // Never returns: the browser calls tick() before each repaint.
    emscripten_set_main_loop(tick, 0, 1);
    return 0;
}

} // namespace eng
