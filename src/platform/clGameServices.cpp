#include "platform/clGameServices.h"

#include <memory>

#include "engine/core/context.h"
#include "engine/device/local_game_services.h"
#include "util/clDeviceInfo.h"

eng::GameServices& clGameServices::mGet() {
    eng::Context& ctx = eng::ctx();
    if (eng::GameServices* s = ctx.findService<eng::GameServices>()) return *s;
    auto made = std::make_shared<eng::LocalGameServices>(
        clDeviceInfo::mGetApplicationSavePath() + cDATABASE_FILE, eng::LocalGameServices::localUser());
    ctx.setService<eng::GameServices>(made);
    return *made;
}
