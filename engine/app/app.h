#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/identity.h"
#include "engine/core/settings.h"

namespace CLI {
class App;
}

namespace eng {

class Input;

struct AppOptions {
    bool headless = false;
    long frames = -1; // -1: until the window closes
    float dt = 1.0f / 60.0f;
    bool fixedStep = false; // --dt given: every frame lasts dt, in a window too
    unsigned seed = 0;
    std::string saveDir, settingsFile, logFile, traceFile, inputFile, recordFile;
    std::string screenshotFile;
    std::vector<std::string> settingLines; // --set: lines of a settings file, read after the file
    std::vector<long> screenshotFrames;    // with more than one, each file is named "<stem>_<frame>.png"
    bool bench = false;
    bool countShading = false; // with --bench: each frame's pixel shader runs, counted by the driver
    bool verbose = false;      // every log line on the terminal, not only warnings and errors
    bool uncapped = false;     // no frame cap (for benchmarks)
    int windowWidth = 540, windowHeight = 720;
    bool fullscreen = false;
};

// What the game adds to the engine's application.
struct GameHooks {
    AppIdentity identity;
    std::function<void(CLI::App&)> addOptions;   // game flags (--autoplay, --demo)
    std::function<void(const AppOptions&)> boot; // builds the first scene
    std::function<const char*()> frameState;     // names the state of each frame for --bench
    std::vector<SettingKey> settingKeys;         // what the game reads from the settings file
};

// A platform's way of running frames: a desktop window or headless.
class Driver {
public:
    virtual ~Driver() = default;
    // Starts opening; the game's first scene is built before finishOpen, which completes it.
    virtual bool open(const AppOptions& options, std::string& error) = 0;
    virtual bool finishOpen(std::string& error) {
        (void)error;
        return true;
    }
    // Whether the first scene may be built: a browser first loads the saves it keeps.
    virtual bool readyToBoot() const { return true; }
    // Queues this frame's input; false when the player asked to quit.
    virtual bool pollEvents(Input& input, long frame) = 0;
    // Unscaled duration of the coming frame.
    virtual float frameTime() = 0;
    // Cameras and the GUI pass are drawn by the frame; this presents it (and takes screenshots).
    virtual void endFrame(long frame) { (void)frame; }
    virtual void close() {}
    virtual long drawCalls() const { return 0; }
    // Hands a link to the desktop's browser or store; false when this platform has none.
    virtual bool openUrl(const std::string& url) {
        (void)url;
        return false;
    }
};

// The file the screenshot of `frame` goes to; empty when none is asked for that frame.
std::string screenshotPath(const AppOptions& options, long frame);

std::unique_ptr<Driver> makeHeadlessDriver();
std::unique_ptr<Driver> makeWindowDriver();

// Parses the command line, sets up the world and runs the frames; the process exit code.
int runApp(int argc, char** argv, const GameHooks& hooks);

} // namespace eng
