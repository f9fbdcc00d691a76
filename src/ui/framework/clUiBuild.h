#pragma once
// Building blocks for the interface templates: pivots, sprites, texts and buttons on the
// interface layer, laid out in menu-camera units (10 units high, 7.5 wide on 768 x 1024).
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "ui/framework/clUiArt.h"

namespace eng {
class SpriteRenderer;
class TextMesh;
class Texture;
struct SpriteShape;
} // namespace eng
class clMenuPositionComponent;
class clMenuTouchComponent;

class clUiBuild {
public:
    static constexpr int cUI_LAYER = 5;
    static constexpr eng::Color cTEXT_OUTLINE{0.05f, 0.08f, 0.18f, 1};
    // The screen the interface is laid out on, and the room every text keeps from its edges.
    static constexpr eng::Vec2 cSCREEN{7.5f, 10.0f};
    static constexpr float cSCREEN_MARGIN = 0.25f;

    // The room a text keeps from the edges of the button or panel it sits on, on each side: a
    // button's round ends take a share of its height; a panel's rounded rim a share of its
    // smaller side, within limits.
    static eng::Vec2 mButtonMargin(eng::Vec2 buttonSize);
    static eng::Vec2 mPanelMargin(eng::Vec2 panelSize);
    // The box a text may fill: the button's or panel's inside less its margin.
    static eng::Vec2 mButtonInside(eng::Vec2 buttonSize) {
        return buttonSize - 2.0f * mButtonMargin(buttonSize);
    }
    static eng::Vec2 mPanelInside(eng::Vec2 panelSize) { return panelSize - 2.0f * mPanelMargin(panelSize); }
    // Draws `text` smaller when it would not fit `box` (world units), outline and all; a side of 0
    // sets no limit.
    static void mFit(eng::TextMesh& text, eng::Vec2 box);

    static eng::GameObject& mChild(eng::GameObject& parent, const std::string& name,
                                   eng::Vec3 pos = {0, 0, 0});
    // A part that starts hidden and springs between `hidden` and `showing`.
    static clMenuPositionComponent& mPivot(eng::GameObject& parent, const std::string& name,
                                           eng::Vec3 showing, eng::Vec3 hidden,
                                           bool useWorldPosition = false);
    static eng::SpriteRenderer& mSprite(eng::GameObject& parent, const std::string& name,
                                        std::shared_ptr<eng::Texture> tex, eng::Vec2 size, eng::Vec3 pos,
                                        eng::Color color = {1, 1, 1, 1}, int order = 0);
    // Bold white text with a dark outline; `height` is one line in world units. It fits the
    // screen's width less its margins until given a box of its own.
    static eng::TextMesh& mText(eng::GameObject& parent, const std::string& name, const std::string& text,
                                float height, eng::Vec3 pos, eng::Color color = {1, 1, 1, 1}, int order = 2);
    // A button that posts `touchUp` on release; its art is the object's sprite.
    static clMenuTouchComponent& mButton(eng::GameObject& parent, const std::string& name, eng::Vec3 pos,
                                         eng::Vec2 size, std::shared_ptr<eng::Texture> art,
                                         const std::string& touchUp);
    // The same with art of coloured triangles (clUiArt's button shapes): cheaper per pixel than a
    // blended picture, dearer per triangle, so it pays on the large buttons and panels; the small
    // round ones stay painted.
    static clMenuTouchComponent& mShapeButton(eng::GameObject& parent, const std::string& name, eng::Vec3 pos,
                                              eng::Vec2 size, std::shared_ptr<const eng::SpriteShape> art,
                                              const std::string& touchUp);
    static eng::Color mRgb(int hex, float a = 1) {
        return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, a};
    }
};
