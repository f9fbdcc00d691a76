#pragma once
// The immediate-mode GUI pass: components draw from their onGui() hook. Rectangles are in the
// virtual screen's pixels (768 x 1024) from the TOP-left, as interface layouts are written.
// Draws made during the pass are shown after every camera, larger depth first: a smaller depth
// is drawn in front. Depth and tint return to 0 and opaque white at the start of each pass.
//
// The developer-console widgets read eng::Input (mouse button 0 or touch 0): a press counts when
// it is released inside the widget that it began on, so scripted and live input behave the same.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/text.h"
#include "engine/render/texture.h"

namespace eng::gui {

struct Style {
    int fontSize = 20; // pixels per line
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color textColor{1, 1, 1, 1};
    float outlineWidth = 0.0f; // fraction of the font size
    Color outlineColor{0.05f, 0.08f, 0.15f, 1};
    bool wordWrap = false;
};

void setDepth(int depth);
int depth();
// Multiplies everything drawn after it.
void setColor(const Color& tint);
Color color();

void drawTexture(const Rect& r, const Texture& texture);
void drawRect(const Rect& r, const Color& c); // solid
void label(const Rect& r, std::string_view text, const Style& style = {});

bool button(const Rect& r, std::string_view text);
// A press released inside `r`, with nothing drawn (for areas drawn by other means).
bool hitArea(const Rect& r);
// The new value: flipped when pressed.
bool toggle(const Rect& r, bool value, std::string_view text);
// The selected index: one row of buttons.
int toolbar(const Rect& r, int selected, const std::vector<std::string>& texts);
// The selected index: buttons in rows of `xCount`.
int selectionGrid(const Rect& r, int selected, const std::vector<std::string>& texts, int xCount);
// Content placed inside `view` (coordinates of the content) is shown through `position`,
// scrolled by the returned offset (dragging inside moves it). Pair with endScrollView().
Vec2 beginScrollView(const Rect& position, Vec2 scroll, const Rect& view);
void endScrollView();

// Inside a GUI pass (beginGui .. endGui of the render system).
bool inPass();
// Called by the render system around the pass.
void beginPass();
void endPass();

} // namespace eng::gui
