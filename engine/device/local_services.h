#pragma once
// This build's own game services: the local user signs in, and scores and achievements are kept
// at `storePath` in the save folder, in an SQLite database where the build has SQLite
// (local_game_services.h), else in a file of their own (file_game_services.h).
#include <memory>
#include <string>

#include "engine/device/game_services.h"

namespace eng {

std::shared_ptr<GameServices> makeLocalGameServices(std::string storePath, std::string playerName);

// The local user's name: the setting "services.player", else the login name.
std::string localPlayerName();

} // namespace eng
