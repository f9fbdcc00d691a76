#pragma once
#include <memory>

#include "engine/app/app.h"

namespace eng {

// One run of the application, in the steps a platform's main loop takes: a desktop loops over
// step() itself, a browser calls it from its animation frames.
class AppRun {
public:
    AppRun(int argc, char** argv, const GameHooks& hooks);
    ~AppRun();
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;

    // Reads the command line and opens the driver; false when the run is over before its first
    // frame (a bad flag, --help, a file that cannot be written), with exitCode() saying how.
    bool start();
    // Whether the driver can have the first scene built (the browser's saves are loaded).
    bool readyToBoot() const;
    // Builds the first scene and completes the driver; false as start.
    bool boot();
    // One frame; false when the run is over (its frames done, or the player quit).
    bool step();
    // Closes everything; the process exit code.
    int finish();
    int exitCode() const;
    bool headless() const;

private:
    struct State;
    std::unique_ptr<State> s_;
};

// Runs `run` from start to finish in the platform's own way; the process exit code.
int runMainLoop(std::unique_ptr<AppRun> run);

} // namespace eng
