#include "engine/app/app.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <malloc.h>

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
#include "engine/video/video_player.h"

namespace eng {
namespace {

constexpr double kMaxFrameStep = 0.1;
constexpr std::size_t kTraceChunk = 1 << 20;
// A trace is written out at least this often, so that it can be followed while the game runs.
constexpr std::chrono::milliseconds kTraceFlushEvery{500};

// Installed, the data lies in <prefix>/share/<program name>/ beside <prefix>/bin/; in the build
// tree, in data/ beside bin/.
std::string dataFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    const fs::path bin = ec ? fs::path(".") : exe.parent_path();
    if (!ec) {
        const fs::path installed = (bin / ".." / "share" / exe.filename()).lexically_normal();
        if (fs::is_directory(installed, ec)) return installed.string();
    }
    return (bin / ".." / "data").string();
}

void loadSettings(Settings& s, const AppOptions& o, const std::vector<SettingKey>& gameKeys) {
    std::string file = o.settingsFile;
    if (file.empty()) {
        std::string user = Platform::configFolder() + "settings.toml";
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(user, ec))) return;
        file = user;
    }
    std::string error;
    if (!s.loadFile(file, error)) {
        logLine("WARNING: settings not loaded: " + error);
        return;
    }
    if (gameKeys.empty()) return; // a program that names no keys takes any
    const std::span<const SettingKey> engineKeys = engineSettingKeys();
    std::vector<SettingKey> known(engineKeys.begin(), engineKeys.end());
    known.insert(known.end(), gameKeys.begin(), gameKeys.end());
    s.checkKeys(known);
}

// A frame step the game can run with: NaN, infinity or a step of many seconds would stall the
// clock or jump a run past its end.
CLI::Validator frameStepCheck() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            char* end = nullptr;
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
    return (p.parent_path() / (p.stem().string() + "_" + std::to_string(frame) + p.extension().string())).string();
}

int runApp(int argc, char** argv, const GameHooks& hooks) {
    // One heap for every thread. The threads that open the window, the audio device and the
    // gamepads each got a heap of their own; what they free (the driver's start-up work, most of
    // it) then stays resident for the rest of the run, beyond the main thread's reach.
    mallopt(M_ARENA_MAX, 1);
    const AppIdentity& id = hooks.identity;
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    FrameStats stats;
    auto mark = [&](const char* step) {
        stats.markStartup(step, std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    };
    AppOptions o;
    CLI::App cli{id.name};
    // "<program> <version>", as command-line tools answer.
    cli.set_version_flag("--version", std::filesystem::path(argc > 0 ? argv[0] : id.name).filename().string() + " " +
                                          id.version);
    cli.add_flag("--headless", o.headless, "Run without a window or audio device, at a fixed step");
    cli.add_option("--frames", o.frames, "Stop after this many frames")->check(frameCountCheck());
    cli.add_option("--dt", o.dt, "Seconds per frame: the fixed step (headless always steps, default 1/60)")
        ->check(frameStepCheck());
    cli.add_option("--seed", o.seed, "Seed of the random source");
    cli.add_option("--save-dir", o.saveDir, "Folder for saved files (default $XDG_DATA_HOME/" + id.saveFolderName + ")")
        ->check(notEmptyCheck());
    cli.add_option("--settings", o.settingsFile, "Settings file (TOML)")->check(CLI::ExistingFile);
    cli.add_option("--log", o.logFile, "Also write the log to this file");
    cli.add_option("--trace", o.traceFile, "Write the observable state as one JSON object per frame");
    cli.add_option("--input", o.inputFile, "Play this input script")->check(CLI::ExistingFile);
    cli.add_option("--record", o.recordFile, "Record the input of this session as an input script");
    cli.add_option("--screenshot", o.screenshotFile, "Write a PNG of the window at --at-frame");
    cli.add_option("--at-frame", o.screenshotFrames, "Frame(s) of the screenshot; with several, FILE gains _<frame>")
        ->expected(1, -1)
        ->check(frameCountCheck());
    cli.add_flag("--bench", o.bench, "Print frame-time statistics after the run");
    cli.add_flag("--verbose", o.verbose, "Show every log line on the terminal, not only warnings and errors");
    cli.add_flag("--uncapped", o.uncapped, "Do not cap the frame rate");
    cli.add_option("--width", o.windowWidth, "Window width in pixels");
    cli.add_option("--height", o.windowHeight, "Window height in pixels");
    cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
    if (hooks.addOptions) hooks.addOptions(cli);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    o.fixedStep = o.headless || cli.count("--dt") > 0;

    Log::clearSinks();
    Log::addSink(std::make_shared<StderrSink>(o.verbose));
    if (!o.logFile.empty()) {
        auto f = std::make_shared<FileSink>(o.logFile);
        if (!f->ok()) {
            std::fprintf(stderr, "cannot write log file %s\n", o.logFile.c_str());
            return 1;
        }
        Log::addSink(f);
    }
    std::unique_ptr<std::ofstream> trace;
    if (!o.traceFile.empty()) {
        trace = std::make_unique<std::ofstream>(o.traceFile, std::ios::binary);
        if (!*trace) {
            std::fprintf(stderr, "cannot write trace file %s\n", o.traceFile.c_str());
            return 1;
        }
    }
    std::unique_ptr<std::ofstream> record;
    if (!o.recordFile.empty()) {
        record = std::make_unique<std::ofstream>(o.recordFile);
        if (!*record) {
            std::fprintf(stderr, "cannot write input record %s\n", o.recordFile.c_str());
            return 1;
        }
    }

    Resources::setDataRoot(dataFolder());
    Platform::setIdentity(id); // after the data folder: its variable may name another
    if (!o.saveDir.empty()) Platform::setSaveFolder(o.saveDir);
    for (const std::string& name : id.saveFiles) removeStaleTemporary(Platform::saveFolder() + name);
    Platform::setHeadless(o.headless);
    VideoPlayer::setLockstep(o.headless);

    int exitCode = 0;
    {
        mark("command line");
        Context ctx(o.seed);
        loadSettings(ctx.settings(), o, hooks.settingKeys);
        Input& input = ctx.service<Input>();
        input.setTouchDevice(Platform::isPhone());
        long frame = 0;
        if (record)
            input.setRecorder([&](const InputEvent& e) { *record << formatInputEvent(frame, e) << '\n'; });

        std::unique_ptr<Driver> driver = o.headless ? makeHeadlessDriver() : makeWindowDriver();
        std::string error;
        if (!driver || !driver->open(o, error)) {
            std::fprintf(stderr, "%s\n", error.empty() ? "cannot start the display" : error.c_str());
            return 1;
        }
        InputScriptPlayer script;
        if (!o.inputFile.empty() && !script.load(o.inputFile, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        Platform::setUrlOpener([d = driver.get()](const std::string& url) { return d->openUrl(url); });
        if (hooks.boot) hooks.boot(o);
        mark("first scene");
        if (!driver->finishOpen(error)) {
            std::fprintf(stderr, "%s\n", error.empty() ? "cannot start the display" : error.c_str());
            return 1;
        }
        mark("window");

        auto traceFlushed = Clock::now();
        auto flushTrace = [&] {
            const std::string_view lines = Trace::lines();
            trace->write(lines.data(), static_cast<std::streamsize>(lines.size()));
            trace->flush();
            Trace::clearLines();
            traceFlushed = Clock::now();
        };
        if (trace) Trace::clearLines(); // nothing of an earlier run in this process
        for (; o.frames < 0 || frame < o.frames; ++frame) {
            auto t0 = Clock::now();
            input.setMayWait(script.done() &&
                             std::all_of(o.screenshotFrames.begin(), o.screenshotFrames.end(), [&](long f) { return f < frame; }));
            if (!driver->pollEvents(input, frame)) break;
            script.deliver(input, frame);
            ctx.service<AudioSystem>().adoptDevice(false);
            const float realDt = driver->frameTime();
            runFrame(ctx, o.fixedStep ? o.dt : realDt);
            if (frame == 0) mark("first frame drawn");
            driver->endFrame(frame);
            if (frame == 0) {
                mark("first frame presented");
                stats.setFirstFrame(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
            }
            if (trace) {
                Trace::writeFrame(ctx.time().frameCount, ctx.time().time);
                // Whole lines in large writes: a write per line costs more than the frame.
                if (Trace::lines().size() >= kTraceChunk || Clock::now() - traceFlushed >= kTraceFlushEvery) flushTrace();
            }
            if (o.bench)
                stats.add(std::chrono::duration<double, std::milli>(Clock::now() - t0).count(),
                          hooks.frameState ? hooks.frameState() : nullptr);
        }
        if (trace) {
            flushTrace();
            if (!*trace) {
                std::fprintf(stderr, "cannot write trace file %s\n", o.traceFile.c_str());
                exitCode = 1;
            }
        }
        ctx.scene().applicationQuit();
        ctx.service<AudioSystem>().adoptDevice(true); // not left opening while the display closes
        if (o.bench) std::fputs(stats.report(driver->drawCalls()).c_str(), stdout);
        driver->close();
        Platform::setUrlOpener(nullptr);
    }
    Log::clearSinks();
    return exitCode;
}

} // namespace eng
