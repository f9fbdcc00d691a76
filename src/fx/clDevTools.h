#pragma once
// Development aids: the frame-rate setting, a frame-time overlay and store screenshots.
#include <string>

#include "engine/core/object.h"

class FrameRate : public eng::Component {
public:
    void start() override;
};

// The smoothed frame time in the upper left. Shown while `pShown`: the setting "dev.fps" at
// start, then the key "f3" toggles it.
class clFPS : public eng::Component {
public:
    static constexpr const char* cTOGGLE_KEY = "f3";
    float deltaTime = 0;
    bool pShown = false;

    void start() override;
    void update() override;
    void onGui() override;
    // "{0:0.0} ms ({1:0.} fps)".
    static std::string mFormat(float aDeltaTime);
};

// Releasing the key "a" writes the screen at three times its size to
// <save folder>/screenshots/screen_NN.png.
class clTakeStoreScreenshots : public eng::Component {
public:
    static int DEBUG_storeScreenshotID;

    void lateUpdate() override;
    static std::string mFileName(int aNumber);
};
