/*
 * Drives the run in a blocking loop; finish() is called even when start() or boot() fails.
 */
#include "engine/app/app_run.h"

namespace eng {

int runMainLoop(std::unique_ptr<AppRun> run) {
    if (run->start() && run->boot())
        while (run->step()) {
        }
    return run->finish();
}

} // namespace eng
