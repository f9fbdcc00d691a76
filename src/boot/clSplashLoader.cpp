#include "boot/clSplashLoader.h"

#include "engine/core/context.h"
#include "engine/render/gui.h"
#include "shared/clGameDefs.h"
#include "ui/framework/clUiArt.h"

void clSplashLoader::awake() { pEmblem = clUiArt::mEmblem(cEMBLEM_SIZE); }

void clSplashLoader::update() {
    if (!eng::find("/Loader")) eng::destroy(&gameObject());
}

void clSplashLoader::onGui() {
    const float w = static_cast<float>(clGameDefs::cSCREEN_VIRTUAL_WIDTH);
    const float h = static_cast<float>(clGameDefs::cSCREEN_VIRTUAL_HEIGHT);
    eng::gui::setDepth(cGUI_DEPTH);
    eng::gui::drawRect(eng::Rect(0, 0, w, h), eng::Color::black());
    const float e = static_cast<float>(cEMBLEM_SIZE);
    if (pEmblem) eng::gui::drawTexture(eng::Rect((w - e) * 0.5f, h * 0.5f - e * 0.5f + 40, e, e), *pEmblem);
    eng::gui::Style title;
    title.fontSize = 104;
    title.alignment = eng::TextAnchor::MiddleCenter;
    title.textColor = eng::Color(1.0f, 0.82f, 0.25f, 1);
    title.outlineWidth = 0.08f;
    eng::gui::label(eng::Rect(0, h * 0.5f - e * 0.5f - 150, w, 130), "TOLLIMERE", title);
}
