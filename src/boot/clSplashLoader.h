#pragma once
#include "engine/core/context.h"
#include "engine/core/object.h"

// The splash scene's companion of the loader: it goes once the loader's object is gone.
class clSplashLoader : public eng::Component {
public:
    void update() override {
        if (!eng::find("/Loader")) eng::destroy(&gameObject());
    }
};
