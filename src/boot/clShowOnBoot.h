#pragma once
#include <string>

#include "engine/core/object.h"

// Opens one screen or popup of the show table over the main menu once the main menu rests
// after the boot, then removes itself; a player's game never has one.
class clShowOnBoot : public eng::Component {
public:
    void update() override;

    std::string pName;
};
