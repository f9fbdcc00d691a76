/*
 * Takes a game from its command line to its exit code. start() parses the flags, opens the output
 * files, sets the folders and makes the context and the driver; boot() builds the first scene and
 * completes the display; step() runs one frame; finish() takes it all down. They share one State:
 * boot() and step() use the context and driver that start() put there, so start() must have
 * succeeded first. The booted flag picks finish()'s short or full path, and the finished flag lets
 * it run only once.
 */
#include "engine/app/app.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>

#include "engine/app/app_run.h"
#include "engine/app/frame_loop.h"
#include "engine/app/frame_stats.h"
#include "engine/app/platform.h"
#include "engine/app/setting_keys.h"
#include "engine/audio/audio_system.h"
#include "engine/core/context.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/video/video_player.h"

namespace eng {
namespace {

// The largest step --dt accepts. The messages in frameStepCheck spell out 0.1 themselves, so they
// change with it.
constexpr double kMaxFrameStep = 0.1;
// In bytes (1 MiB): a trace buffer this large is written out without waiting for the flush
// interval.
constexpr std::size_t kTraceChunk = 1 << 20;
// A trace is written out at least this often, so that it can be followed while the game runs.
constexpr std::chrono::milliseconds kTraceFlushEvery{500};

// Installed, the data lies in <prefix>/share/<program name>/ beside <prefix>/bin/; in the build
// tree, in data/ beside bin/.
std::string dataFolder() {
#ifdef __EMSCRIPTEN__
    return "/data"; // preloaded there
#endif
    namespace fs = std::filesystem;
    std::error_code ec;
    // Where the link cannot be read, ec is set and the data folder is looked for relative to the
    // working directory.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    const fs::path bin = ec ? fs::path(".") : exe.parent_path();
    if (!ec) {
        // A program at /usr/bin/game gives /usr/share/game; it counts only if that folder exists.
        const fs::path installed = (bin / ".." / "share" / exe.filename()).lexically_normal();
        if (fs::is_directory(installed, ec)) return installed.string();
    }
    // The last resort, returned without a check that it is there.
    return (bin / ".." / "data").string();
}

// The file (or the user's), then the --set lines over it; false with `error` only for a --set
// line that does not read, which stops the start as any bad flag does.
bool loadSettings(Settings& s, const AppOptions& o, const std::vector<SettingKey>& gameKeys,
                  std::string& error) {
    // A file named by --settings replaces the user's own; the two are not merged.
    std::string file = o.settingsFile;
    if (file.empty()) {
        std::string user = Platform::configFolder() + "settings.toml";
        std::error_code ec;
        // symlink_status does not follow links, so a link whose target is gone still counts as
        // present and is handed to loadFile.
        if (std::filesystem::exists(std::filesystem::symlink_status(user, ec))) file = user;
    }
    std::string fileError;
    // A file that does not load costs only a warning and the start goes on, unlike a bad --set
    // line below.
    if (!file.empty() && !s.loadFile(file, fileError)) logLine("WARNING: settings not loaded: " + fileError);
    if (!o.settingLines.empty()) {
        std::string lines;
        for (const std::string& l : o.settingLines)
            lines += l + "\n";
        if (!s.loadString(lines, error)) {
            error = "--set: " + error;
            return false;
        }
    }
    if (gameKeys.empty()) return true; // a program that names no keys takes any
    const std::span<const SettingKey> engineKeys = engineSettingKeys();
    std::vector<SettingKey> known(engineKeys.begin(), engineKeys.end());
    known.insert(known.end(), gameKeys.begin(), gameKeys.end());
    // Runs after both the file and the --set lines are in, with the engine's and the game's keys
    // as one list.
    s.checkKeys(known);
    return true;
}

// A frame step the game can run with: NaN, infinity or a step of many seconds would stall the
// clock or jump a run past its end.
CLI::Validator frameStepCheck() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            char* end = nullptr;
            // strtod also reads "nan" and "inf", hence the isfinite test. An end pointer short of
            // the terminator rejects trailing text such as "0.02s".
            const double v = std::strtod(text.c_str(), &end);
            if (end == text.c_str() || *end != '\0' || !std::isfinite(v) || v <= 0.0 || v > kMaxFrameStep)
                return "the frame step must be a number of seconds above 0 and at most 0.1, not " + text;
            return {};
        },
        "SECONDS in (0, 0.1]");
}

// A count of frames: a whole number, 0 or more, said plainly rather than as a range of doubles.
CLI::Validator frameCountCheck() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            char* end = nullptr;
            // strtoll reports overflow through errno and does not clear it on success, so an old
            // ERANGE would reject a good number.
            errno = 0;
            const long long v = std::strtoll(text.c_str(), &end, 10);
            if (end == text.c_str() || *end != '\0' || errno == ERANGE || v < 0)
                return "must be 0 or more (a whole number of frames), not " + text;
            return {};
        },
        "FRAMES >= 0");
}

CLI::Validator notEmptyCheck() {
    return CLI::Validator(
        [](std::string& text) -> std::string { return text.empty() ? "must not be empty" : std::string(); },
        "NOT EMPTY");
}

} // namespace

std::string screenshotPath(const AppOptions& o, long frame) {
    if (o.screenshotFile.empty() ||
        std::find(o.screenshotFrames.begin(), o.screenshotFrames.end(), frame) == o.screenshotFrames.end())
        return {};
    if (o.screenshotFrames.size() == 1) return o.screenshotFile;
    const std::filesystem::path p(o.screenshotFile);
    // With frames 10 and 20 asked for, "shots/a.png" becomes "shots/a_10.png" and
    // "shots/a_20.png".
    return (p.parent_path() / (p.stem().string() + "_" + std::to_string(frame) + p.extension().string()))
        .string();
}

// Everything a run keeps between the calls of AppRun. It stays at one heap address for the whole
// run, which lets the input recorder hold a reference to it.
struct AppRun::State {
    State(int c, char** v, const GameHooks& h) : argc(c), argv(v), hooks(h), cli{h.identity.name} {}

    int argc;
    char** argv;
    // Held by reference: the caller's GameHooks must outlive the run.
    const GameHooks& hooks;
    using Clock = std::chrono::steady_clock;
    Clock::time_point started = Clock::now();
    FrameStats stats;
    AppOptions o;
    CLI::App cli;
    // Null unless a file was asked for. A trace to the console leaves `trace` null and sets
    // traceToConsole instead.
    std::unique_ptr<std::ofstream> trace, record;
    bool traceToConsole = false;
    Clock::time_point traceFlushed = Clock::now();
    std::unique_ptr<Context> ctx;
    std::unique_ptr<Driver> driver;
    InputScriptPlayer script;
    // The number of frames completed, and so the number of the one in progress.
    long frame = 0;
    int exitCode = 0;
    bool booted = false, finished = false;

    // Times count from the construction of State, so each mark is the total so far and not the
    // length of its step.
    void mark(const char* step) {
        stats.markStartup(step, std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    }
    // Returns false so that a failing step can report and leave in one statement. It writes to
    // stderr directly, so the message appears whatever log sinks are set.
    bool fail(const std::string& message) {
        std::fprintf(stderr, "%s\n", message.c_str());
        exitCode = 1;
        return false;
    }
    // Call only with traceToConsole set or a trace file open: the file branch uses `trace` without
    // a null check.
    void flushTrace() {
        const std::string_view lines = Trace::lines();
        if (traceToConsole) {
            // Each frame's line on its own, as the page's console shows them.
            for (std::size_t at = 0; at < lines.size();) {
                std::size_t end = lines.find('\n', at);
                // A last line without a newline is printed too: "a\nb" gives "trace a" and "trace
                // b".
                if (end == std::string_view::npos) end = lines.size();
                std::printf("trace %.*s\n", static_cast<int>(end - at), lines.data() + at);
                at = end + 1;
            }
            std::fflush(stdout);
        } else {
            trace->write(lines.data(), static_cast<std::streamsize>(lines.size()));
            trace->flush();
        }
        // Must come after the writing, since `lines` is only a view of the text being cleared.
        Trace::clearLines();
        traceFlushed = Clock::now();
    }
};

AppRun::AppRun(int argc, char** argv, const GameHooks& hooks)
    : s_(std::make_unique<State>(argc, argv, hooks)) {}

// Covers runs that ended without finish(), such as a failed start.
AppRun::~AppRun() {
    if (!s_->finished) finish();
}

int AppRun::exitCode() const {
    return s_->exitCode;
}
bool AppRun::headless() const {
    return s_->o.headless;
}

// False means the run is over, with exitCode() saying how: --help and --version end here as well
// as errors. Output files are opened before the context and the display, so a path that cannot be
// written stops the start early.
bool AppRun::start() {
    State& s = *s_;
    AppOptions& o = s.o;
    CLI::App& cli = s.cli;
    const GameHooks& hooks = s.hooks;
    const AppIdentity& id = hooks.identity;
#ifdef M_ARENA_MAX
    // One heap for every thread. The threads that open the window, the audio device and the
    // gamepads each got a heap of their own; what they free (the driver's start-up work, most of
    // it) then stays resident for the rest of the run, beyond the main thread's reach.
    mallopt(M_ARENA_MAX, 1);
#endif
    // "<program> <version>", as command-line tools answer.
    cli.set_version_flag("--version",
                         std::filesystem::path(s.argc > 0 ? s.argv[0] : id.name).filename().string() + " " +
                             id.version);
    cli.add_flag("--headless", o.headless, "Run without a window or audio device, at a fixed step");
    cli.add_option("--frames", o.frames, "Stop after this many frames")->check(frameCountCheck());
    cli.add_option("--dt", o.dt, "Seconds per frame: the fixed step (headless always steps, default 1/60)")
        ->check(frameStepCheck());
    cli.add_option("--seed", o.seed, "Seed of the random source");
    cli.add_option("--save-dir", o.saveDir,
                   "Folder for saved files (default $XDG_DATA_HOME/" + id.saveFolderName + ")")
        ->check(notEmptyCheck());
    cli.add_option("--settings", o.settingsFile, "Settings file (TOML)")->check(CLI::ExistingFile);
    // Each --set takes exactly one text, and TakeAll gathers the repeats in order instead of
    // refusing them.
    cli.add_option("--set", o.settingLines,
                   "One setting as a line of the settings file (key = value, a text in quotes), over the "
                   "file's; repeatable")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    cli.add_option("--log", o.logFile, "Also write the log to this file");
#ifdef __EMSCRIPTEN__
    // The file name is optional here; without it traceFile stays empty while the flag still counts
    // as given, which is how the console trace is recognised after parsing.
    cli.add_option("--trace", o.traceFile,
                   "Write the observable state as one JSON object per frame (without FILE: to the console, "
                   "each line after \"trace \")")
        ->expected(0, 1);
#else
    cli.add_option("--trace", o.traceFile, "Write the observable state as one JSON object per frame");
#endif
    cli.add_option("--input", o.inputFile, "Play this input script")->check(CLI::ExistingFile);
    cli.add_option("--record", o.recordFile, "Record the input of this session as an input script");
    cli.add_option("--screenshot", o.screenshotFile, "Write a PNG of the window at --at-frame");
    cli.add_option("--at-frame", o.screenshotFrames,
                   "Frame(s) of the screenshot; with several, FILE gains _<frame>")
        ->expected(1, -1)
        ->check(frameCountCheck());
    cli.add_flag("--bench", o.bench, "Print frame-time statistics after the run");
    cli.add_flag("--count-shading", o.countShading,
                 "With --bench, also the pixel shader runs and depth-passed samples per pixel, by state "
                 "(each frame then waits for its pixels: its times are not the game's)");
    cli.add_flag("--verbose", o.verbose, "Show every log line on the terminal, not only warnings and errors");
    cli.add_flag("--uncapped", o.uncapped, "Do not cap the frame rate");
    cli.add_option("--width", o.windowWidth, "Window width in pixels");
    cli.add_option("--height", o.windowHeight, "Window height in pixels");
    cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
    // The game's flags must be registered before parsing, or they would be refused as unknown.
    if (hooks.addOptions) hooks.addOptions(cli);
    try {
        cli.parse(s.argc, s.argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 throws for --help and --version too; exit() prints the fitting text and gives 0
        // for those, an error code otherwise.
        s.exitCode = cli.exit(e);
        return false;
    }
    o.fixedStep = o.headless || cli.count("--dt") > 0;
    s.traceToConsole = o.traceFile.empty() && cli.count("--trace") > 0;

    // Sinks are process-wide, so those of an earlier run would otherwise receive this run's lines
    // as well.
    Log::clearSinks();
#ifdef __EMSCRIPTEN__
    // A page's console is its log: every line goes there.
    Log::addSink(std::make_shared<StderrSink>(o.verbose || !o.headless));
#else
    Log::addSink(std::make_shared<StderrSink>(o.verbose));
#endif
    if (!o.logFile.empty()) {
        auto f = std::make_shared<FileSink>(o.logFile);
        if (!f->ok()) return s.fail("cannot write log file " + o.logFile);
        Log::addSink(f);
    }
    if (!o.traceFile.empty()) {
        s.trace = std::make_unique<std::ofstream>(o.traceFile, std::ios::binary);
        if (!*s.trace) return s.fail("cannot write trace file " + o.traceFile);
    }
    if (!o.recordFile.empty()) {
        s.record = std::make_unique<std::ofstream>(o.recordFile);
        if (!*s.record) return s.fail("cannot write input record " + o.recordFile);
    }

    Resources::setDataRoot(dataFolder());
    Platform::setIdentity(id); // after the data folder: its variable may name another
    if (!o.saveDir.empty()) Platform::setSaveFolder(o.saveDir);
    // Needs the final save folder, so it follows both setIdentity and the --save-dir override.
    for (const std::string& name : id.saveFiles)
        removeStaleTemporary(Platform::saveFolder() + name);
    Platform::setHeadless(o.headless);
    VideoPlayer::setLockstep(o.headless);

    s.mark("command line");
    s.ctx = std::make_unique<Context>(o.seed);
    std::string settingsError;
    // Settings are read before the driver is made and opened.
    if (!loadSettings(s.ctx->settings(), o, hooks.settingKeys, settingsError)) return s.fail(settingsError);
    Input& input = s.ctx->service<Input>();
    input.setTouchDevice(Platform::isPhone());
    input.setBackgroundPauses(!o.bench && !o.uncapped);
    // The callback reads s.frame when an event arrives, not when it is installed, so each line
    // carries the frame in progress.
    if (s.record)
        input.setRecorder([&s](const InputEvent& e) { *s.record << formatInputEvent(s.frame, e) << '\n'; });

    s.driver = o.headless ? makeHeadlessDriver() : makeWindowDriver();
    std::string error;
    if (!s.driver) return s.fail("this build has no window: run it with --headless");
    if (!s.driver->open(o, error)) return s.fail(error.empty() ? "cannot start the display" : error);
    if (!o.inputFile.empty() && !s.script.load(o.inputFile, error)) return s.fail(error);
    // The opener keeps a bare pointer to the driver, so finish() removes it before destroying the
    // driver.
    Platform::setUrlOpener([d = s.driver.get()](const std::string& url) { return d->openUrl(url); });
    return true;
}

// Also false while there is no driver, that is before start() has made one.
bool AppRun::readyToBoot() const {
    return s_->driver && s_->driver->readyToBoot();
}

// The scene is built between the driver's open() and finishOpen(). `booted` is set last, so a
// failure here sends finish() down its short path.
bool AppRun::boot() {
    State& s = *s_;
    if (s.hooks.boot) s.hooks.boot(s.o);
    s.mark("first scene");
    std::string error;
    if (!s.driver->finishOpen(error)) return s.fail(error.empty() ? "cannot start the display" : error);
    s.mark("window");
    if (s.trace || s.traceToConsole) Trace::clearLines(); // nothing of an earlier run in this process
    s.booted = true;
    return true;
}

// Runs one frame and returns true; false means that no frame was run, because the count is reached
// or the driver reports a quit.
bool AppRun::step() {
    State& s = *s_;
    const AppOptions& o = s.o;
    // A negative count, the default, sets no limit; --frames 0 ends before the first frame.
    if (!(o.frames < 0 || s.frame < o.frames)) return false;
    Context& ctx = *s.ctx;
    Input& input = ctx.service<Input>();
    const long frame = s.frame;
    auto t0 = State::Clock::now();
    // Waiting is allowed only once nothing is still due at a given frame number: the script has
    // ended and each screenshot frame is past. With no screenshots all_of is true, and the script
    // alone decides.
    input.setMayWait(s.script.done() && std::all_of(o.screenshotFrames.begin(), o.screenshotFrames.end(),
                                                    [&](long f) { return f < frame; }));
    if (!s.driver->pollEvents(input, frame)) return false;
    // Comes after pollEvents, so the script's input for this frame follows the device's.
    s.script.deliver(input, frame);
    ctx.service<AudioSystem>().adoptDevice(false);
    // Asked for on each frame, even when a fixed step leaves the result unused.
    const float realDt = s.driver->frameTime();
    RenderBackend& backend = ctx.service<RenderSystem>().backend();
    // The && chain makes countShading() run on frame 0 only, and only with both flags given.
    if (frame == 0 && o.bench && o.countShading && !backend.countShading())
        std::fputs("warning: --count-shading: this display's driver cannot count shader runs\n", stderr);
    runFrame(ctx, o.fixedStep ? o.dt : realDt);
    if (frame == 0) s.mark("first frame drawn");
    s.driver->endFrame(frame);
    if (frame == 0) {
        s.mark("first frame presented");
        s.stats.setFirstFrame(
            std::chrono::duration<double, std::milli>(State::Clock::now() - s.started).count());
    }
    if (s.trace || s.traceToConsole) {
        // Follows runFrame, so the line shows the state the frame ended in.
        Trace::writeFrame(ctx.time().frameCount, ctx.time().time);
        // Whole lines in large writes: a write per line costs more than the frame.
        if (s.traceToConsole || Trace::lines().size() >= kTraceChunk ||
            State::Clock::now() - s.traceFlushed >= kTraceFlushEvery)
            s.flushTrace();
    }
    // Comes on top of the add() below: a frame with time stopped is counted as still and also has
    // its duration recorded.
    if (o.bench && ctx.time().timeScale == 0.0f) s.stats.addStill();
    if (o.bench) {
        const char* state = s.hooks.frameState ? s.hooks.frameState() : nullptr;
        // Measured from before the event polling to here, so it includes presenting the frame and
        // any trace flush.
        s.stats.add(std::chrono::duration<double, std::milli>(State::Clock::now() - t0).count(), state);
        if (RenderBackend::ShadingCount c; backend.lastShading(c))
            s.stats.addShading(c.shaded, c.depthPassed, state);
    }
    // Last, so that polling, script, recorder and screenshots all saw the same number during the
    // frame.
    ++s.frame;
    return true;
}

// May be called again: later calls only return the exit code. The order below matters, as the
// scene, the audio and the statistics are dealt with while the driver is still open.
int AppRun::finish() {
    State& s = *s_;
    if (s.finished) return s.exitCode;
    s.finished = true;
    if (!s.booted) {
        // Over before the first frame: what was opened goes in the order it came.
        Platform::setUrlOpener(nullptr);
        s.driver.reset();
        s.ctx.reset();
        return s.exitCode;
    }
    if (s.trace || s.traceToConsole) {
        // Writes what has gathered since the last flush, which may be below the size and time
        // limits in step().
        s.flushTrace();
        if (s.trace) {
            // A stream's error state stays set, so this one test catches a failed write from any
            // earlier flush.
            if (!*s.trace) {
                std::fprintf(stderr, "cannot write trace file %s\n", s.o.traceFile.c_str());
                s.exitCode = 1;
            }
        }
    }
    Context& ctx = *s.ctx;
    ctx.scene().applicationQuit();
    ctx.service<AudioSystem>().adoptDevice(true); // not left opening while the display closes
    // The report takes its draw calls from the driver, so it is printed before the driver goes.
    if (s.o.bench) std::fputs(s.stats.report(s.driver->drawCalls()).c_str(), stdout);
    s.driver->close();
    Platform::setUrlOpener(nullptr);
    s.driver.reset();
    s.ctx.reset();
    // After the context, so that its teardown can still log.
    Log::clearSinks();
    return s.exitCode;
}

// Ownership of the whole run passes to runMainLoop; destroying the AppRun calls finish() if
// nothing did before.
int runApp(int argc, char** argv, const GameHooks& hooks) {
    return runMainLoop(std::make_unique<AppRun>(argc, argv, hooks));
}

} // namespace eng
