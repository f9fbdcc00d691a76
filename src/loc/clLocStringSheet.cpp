#include "loc/clLocStringSheet.h"

#include <algorithm>
#include <string>

#include "engine/render/font.h"
#include "engine/render/gui.h"
#include "loc/clLocStrings.h"
#include "shared/clGameData.h"

void clLocStringSheet::onGui() {
    namespace gui = eng::gui;
    gui::setDepth(-30);
    gui::drawRect({0, 0, 768, 1024}, {0.06f, 0.1f, 0.2f, 1});
    gui::Style head;
    head.fontSize = 26;
    head.outlineWidth = 0.08f;
    const std::int32_t idx = clGameData::pLocalization.pLanguageIdx;
    gui::label({12, 6, 744, 32},
               std::string("language ") + std::to_string(idx) + " " +
                   clLocStrings::mGet(clLocStrings::cLST_COUNTRY),
               head);
    gui::Style text;
    text.fontSize = 17;
    text.outlineWidth = 0.06f;
    // Two columns, each text on as many lines as it has.
    constexpr float cTOP = 44, cLINE = 19.5f, cBOTTOM = 1016;
    float x = 10, y = cTOP;
    for (const auto& [name, key] : clLocStrings::mAllTexts()) {
        const std::string t = clLocStrings::mGet(*key);
        const int lines = 1 + static_cast<int>(std::count(t.begin(), t.end(), '\n'));
        if (y + cLINE * static_cast<float>(lines) > cBOTTOM) {
            x += 384;
            y = cTOP;
        }
        // A text wider than its column is drawn smaller, so that it stays whole and apart.
        gui::Style fitted = text;
        const float em = eng::Font::defaultFont().measure(t).x;
        if (em * static_cast<float>(text.fontSize) > 370)
            fitted.fontSize = std::max(8, static_cast<int>(370 / em));
        gui::label({x, y, 374, cLINE * static_cast<float>(lines)}, t.empty() ? "-" : t, fitted);
        y += cLINE * static_cast<float>(lines);
    }
}
