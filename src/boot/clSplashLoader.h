#pragma once
#include <memory>

#include "engine/core/object.h"

namespace eng {
class Texture;
}

// The splash scene's companion of the loader: while the managers load it covers the screen in
// black with the game's name and emblem, under the loader's fade to black; it goes once the
// loader's object is gone.
class clSplashLoader : public eng::Component {
public:
    static constexpr int cGUI_DEPTH = -5; // in front of the scene, behind the loader's fade (-10)
    static constexpr int cEMBLEM_SIZE = 360;
    static constexpr const char* cTITLE = "TOLLIMERE";

    void awake() override;
    void update() override;
    void onGui() override;
    void onDestroy() override;

private:
    std::shared_ptr<eng::Texture> pEmblem;
    int pFrames = 0;
};
