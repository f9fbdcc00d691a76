/*
 * Finds the game services in the running context, or creates the local ones and registers them
 * there.
 */
#include "platform/clGameServices.h"

#include <memory>

#include "engine/core/context.h"
#include "engine/device/local_services.h"
#include "util/clDeviceInfo.h"

eng::GameServices& clGameServices::mGet() {
    eng::Context& ctx = eng::ctx();
    // A service already registered wins, so one set beforehand is used instead of the local
    // database.
    if (eng::GameServices* s = ctx.findService<eng::GameServices>()) return *s;
    std::shared_ptr<eng::GameServices> made = eng::makeLocalGameServices(
        clDeviceInfo::mGetApplicationSavePath() + cDATABASE_FILE, eng::localPlayerName());
    ctx.setService<eng::GameServices>(made);
    return *made;
}
