/*
 * Sets the target frame rate and offers two aids: a label that draws the averaged frame time kept
 * by update, and numbered screenshots requested on a key release.
 */
#include "fx/clDevTools.h"

#include <cmath>
#include <cstdio>

#include "engine/core/context.h"
#include "engine/input/input.h"
#include "engine/render/gui.h"
#include "engine/render/render_system.h"
#include "util/clDeviceInfo.h"

void FrameRate::start() {
    eng::time().targetFrameRate = 60;
}

void clFPS::start() {
    pShown = eng::settings().getBool("dev.fps", false);
}

void clFPS::update() {
    // Moves a tenth of the way to the newest frame time. From 0, steady frames of 20 ms give 2,
    // 3.8, then 5.4 ms, so the first readings are too low.
    deltaTime += (eng::time().deltaTime - deltaTime) * 0.1f;
    if (eng::ctx().service<eng::Input>().keyDown(cTOGGLE_KEY)) pShown = !pShown;
}

std::string clFPS::mFormat(float aDeltaTime) {
    char text[64];
    // Before the first update the time is 0, which shows as 0 fps instead of dividing by it; 0.02
    // gives "20.0 ms (50 fps)".
    const double fps = aDeltaTime > 0 ? 1.0 / aDeltaTime : 0.0;
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", static_cast<double>(aDeltaTime) * 1000.0, fps);
    return text;
}

void clFPS::onGui() {
    if (!pShown) return;
    // Multiplying first loses less to whole-number division: 1280 gives 25, not 24.
    const int h = eng::screen().height * 2 / 100;
    eng::gui::Style style;
    style.fontSize = h;
    style.textColor = {1, 1, 1, 1};
    style.alignment = eng::TextAnchor::UpperLeft;
    eng::gui::label({0, 0, static_cast<float>(eng::screen().width), static_cast<float>(h)},
                    mFormat(deltaTime), style);
}

int clTakeStoreScreenshots::DEBUG_storeScreenshotID = 0;

// Pads to two digits, so 9 and 10 sort in order; 100 simply grows longer.
std::string clTakeStoreScreenshots::mFileName(int aNumber) {
    return (aNumber <= 9 ? "screen_0" : "screen_") + std::to_string(aNumber) + ".png";
}

void clTakeStoreScreenshots::lateUpdate() {
    if (!eng::ctx().service<eng::Input>().keyUp("a")) return;
    ++DEBUG_storeScreenshotID;
    eng::ctx().service<eng::RenderSystem>().requestScreenshot(
        clDeviceInfo::mGetApplicationSavePath() + "screenshots/" + mFileName(DEBUG_storeScreenshotID), 3);
}
