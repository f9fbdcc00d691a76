/*
 * Assembles the panels, captions and buttons that menu builders place, by calling clUiBuild for
 * the objects and clUiArt for their looks. Each helper adds its part under the parent it is given
 * and returns a reference to a component or object, so the caller can adjust it or hang more from
 * it. Sorting orders are set relative to one another within a button, which keeps a caption or
 * icon above its own background. Nothing is kept between calls.
 */
#include "content/menus/clMenuParts.h"

#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "ui/framework/clMenuPositionComponent.h"
#include "ui/framework/clMenuTouchComponent.h"
#include "ui/framework/clPopup.h"

using B = clUiBuild;

eng::SpriteRenderer& clMenuParts::mPanel(eng::GameObject& parent, eng::Vec2 size, eng::Vec3 pos) {
    // The shape is made at a hundred steps to a layout unit, with any fraction cut off: 6.4 by 6.6
    // gives 640 by 660. Both sides use the same factor, so the shape keeps the sprite's
    // proportions.
    const int w = static_cast<int>(size.x * 100), h = static_cast<int>(size.y * 100);
    // The sprite gets no image here; its look comes from the shape assigned next.
    eng::SpriteRenderer& s = B::mSprite(parent, "Panel", nullptr, size, pos, {1, 1, 1, 1}, 10);
    s.shape = clUiArt::mButtonShape(w, h, B::mRgb(0xf4fbff), B::mRgb(0xbfe3ff));
    return s;
}

eng::TextMesh& clMenuParts::mPanelText(eng::GameObject& parent, const std::string& name,
                                       const std::string& text, float height, eng::Vec3 pos, int order) {
    eng::TextMesh& t = B::mText(parent, name, text, height, pos, B::mRgb(cPANEL_TEXT), order);
    t.outlineWidth = 0.06f;
    t.outlineColor = {1, 1, 1, 1};
    return t;
}

clMenuTouchComponent& clMenuParts::mLabelButton(eng::GameObject& parent, const std::string& name,
                                                eng::Vec3 pos, eng::Vec2 size, int top, int bottom,
                                                const std::string& text, float textHeight,
                                                const std::string& touchUp, eng::TextMesh** label,
                                                int order) {
    const int w = static_cast<int>(size.x * 100), h = static_cast<int>(size.y * 100);
    auto& b = B::mShapeButton(parent, name, pos, size,
                              clUiArt::mButtonShape(w, h, B::mRgb(top), B::mRgb(bottom)), touchUp);
    // The renderer is used without a check, so mShapeButton has to leave one on the button's own
    // object.
    b.gameObject().getComponent<eng::SpriteRenderer>()->sortingOrder = order;
    // A little above the middle, over the button's shadow.
    constexpr float cRAISE = 0.04f;
    auto& t =
        B::mText(b.gameObject(), "Label", text, textHeight, {0, cRAISE, -0.02f}, {1, 1, 1, 1}, order + 2);
    // The caption's box is centred on the raised point, so it loses the raise at both ends. The
    // height shrinks by 0.08, which keeps the top edge within the button's inside.
    B::mFit(t, B::mButtonInside(size) - eng::Vec2(0, 2 * cRAISE));
    // Callers that never change the caption may leave the pointer null.
    if (label) *label = &t;
    return b;
}

clMenuTouchComponent& clMenuParts::mRoundButton(eng::GameObject& parent, const std::string& name,
                                                eng::Vec3 pos, float size, int top, int bottom,
                                                clUiArt::enIcon icon, const std::string& touchUp,
                                                eng::SpriteRenderer** iconOut, int order) {
    auto& b = B::mButton(parent, name, pos, {size, size},
                         clUiArt::mRoundButton(B::mRgb(top), B::mRgb(bottom)), touchUp);
    b.gameObject().getComponent<eng::SpriteRenderer>()->sortingOrder = order;
    // The icon scales with the button, at 0.6 of its size: a button of 1.5 carries an icon of 0.9.
    // One order higher puts it over the button's face.
    auto& s = B::mSprite(b.gameObject(), "Icon", clUiArt::mIcon(icon), {size * 0.6f, size * 0.6f},
                         {0, 0.03f, -0.02f}, {1, 1, 1, 1}, order + 1);
    if (iconOut) *iconOut = &s;
    return b;
}

eng::GameObject& clMenuParts::mPopupPivot(eng::GameObject& root, clPopup& popup, float height) {
    root.setLayer(B::cUI_LAYER);
    auto& pivot = B::mPivot(root, "Pivot", {0, 0.3f, 0}, {0, -11, 0});
    // The panel takes the touches that land on it, so even a popup without a shadow keeps what
    // lies behind it from being pressed.
    eng::SpriteRenderer& panel = mPanel(pivot.gameObject(), {cPOPUP_WIDTH, height});
    // The collider repeats the panel's width and height, so a change to one needs the same change
    // to the other.
    panel.gameObject().addComponent<eng::BoxCollider2D>(eng::Vec2(cPOPUP_WIDTH, height));
    popup.pivot = mRef(pivot);
    // Callers add the popup's contents to this object rather than to the root, so that they move
    // with the panel.
    return pivot.gameObject();
}
