#pragma once
// The game services of this machine: the local implementation, kept in the save folder.
#include "engine/device/game_services.h"

class clGameServices {
public:
    static constexpr const char* cDATABASE_FILE = "gameservices.db";
    // The running world's services, made on first use.
    static eng::GameServices& mGet();
};
