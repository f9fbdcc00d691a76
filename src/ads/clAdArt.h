#pragma once
// The creatives of the local ad network, painted once from the game's own colours: a wide
// banner and two portrait cards of the sea with an island, a tow boat and a swimmer's ring.
#include "engine/device/local_ad_network.h"

class clAdArt {
public:
    static eng::AdCreatives mCreatives();
};
