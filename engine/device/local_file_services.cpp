#include "engine/device/file_game_services.h"
#include "engine/device/local_services.h"

// A build without SQLite keeps the local game services in a file of their own.
namespace eng {

std::shared_ptr<GameServices> makeLocalGameServices(std::string storePath, std::string playerName) {
    return std::make_shared<FileGameServices>(std::move(storePath), std::move(playerName));
}

} // namespace eng
