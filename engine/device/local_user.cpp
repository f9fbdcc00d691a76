/*
 * Finds a non-empty name for the local player: the setting first, then the password database, then
 * USER, and at last the fixed word "player".
 */
#include "engine/device/local_services.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

#include "engine/core/context.h"

namespace eng {

std::string localPlayerName() {
    if (Context::exists()) {
        std::string s = settings().getString("services.player", "");
        if (!s.empty()) return s;
    }
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
    if (const char* u = std::getenv("USER"); u && *u) return u;
    return "player";
}

} // namespace eng
