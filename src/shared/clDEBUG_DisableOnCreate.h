#pragma once
#include "engine/core/object.h"

// Switches off an object placed only for authoring, so that it never shows in the game.
class clDEBUG_DisableOnCreate : public eng::Component {
public:
    void awake() override { gameObject().setActive(false); }
};
