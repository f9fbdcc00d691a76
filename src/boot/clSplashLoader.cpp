#include "boot/clSplashLoader.h"

#include "engine/app/platform.h"
#include "engine/core/context.h"
#include "engine/render/font.h"
#include "engine/render/gui.h"
#include "engine/render/render_system.h"
#include "shared/clGameDefs.h"
#include "ui/framework/clUiArt.h"

// The first frame shows the splash alone, so it is up at once; from the next one the world is
// drawn behind it, which readies its shaders and meshes before the splash goes.
void clSplashLoader::awake() {
    pEmblem = clUiArt::mEmblem();
    eng::ctx().service<eng::RenderSystem>().setWorldHidden(true);
    // The font and the title's glyphs are readied while the window is still being made, not in the first
    // frame.
    if (!eng::Platform::headless()) eng::Font::defaultFont().measure(cTITLE);
}

void clSplashLoader::update() {
    if (++pFrames == 2) eng::ctx().service<eng::RenderSystem>().setWorldHidden(false);
    if (!eng::find("/Loader")) eng::destroy(&gameObject());
}

void clSplashLoader::onDestroy() {
    eng::ctx().service<eng::RenderSystem>().setWorldHidden(false);
}

void clSplashLoader::onGui() {
    const float w = static_cast<float>(clGameDefs::cSCREEN_VIRTUAL_WIDTH);
    const float h = static_cast<float>(clGameDefs::cSCREEN_VIRTUAL_HEIGHT);
    eng::gui::setDepth(cGUI_DEPTH);
    // A hidden world leaves the frame cleared to black already: no full-screen cover to blend.
    if (!eng::ctx().service<eng::RenderSystem>().worldHidden())
        eng::gui::drawRect(eng::Rect(0, 0, w, h), eng::Color::black());
    const float e = static_cast<float>(cEMBLEM_SIZE);
    if (pEmblem) eng::gui::drawTexture(eng::Rect((w - e) * 0.5f, h * 0.5f - e * 0.5f + 40, e, e), *pEmblem);
    eng::gui::Style title;
    title.fontSize = 104;
    title.alignment = eng::TextAnchor::MiddleCenter;
    title.textColor = eng::Color(1.0f, 0.82f, 0.25f, 1);
    title.outlineWidth = 0.08f;
    eng::gui::label(eng::Rect(0, h * 0.5f - e * 0.5f - 150, w, 130), cTITLE, title);
}
