/*
 * Assembles menu objects in code, each as a child on the interface layer. Pivots, sprites and
 * texts start from mChild and then add their components; a button is a sprite with a collider and
 * a touch component, and a shape button is a button whose art is swapped for triangles. The
 * references returned are to parts of objects in the parent's scene, so callers can adjust them
 * further.
 */
#include "ui/framework/clUiBuild.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "ui/framework/clMenuPositionComponent.h"
#include "ui/framework/clMenuTouchComponent.h"
#include "ui/framework/clSpring2D.h"

eng::GameObject& clUiBuild::mChild(eng::GameObject& parent, const std::string& name, eng::Vec3 pos) {
    // The parent is moved to the interface layer too, so a plain container needs no setup of its
    // own.
    parent.setLayer(cUI_LAYER);
    eng::GameObject* o = parent.scene().createObject(name, &parent.transform());
    o->setLayer(cUI_LAYER);
    o->transform().setLocalPosition(pos);
    return *o;
}

clMenuPositionComponent& clUiBuild::mPivot(eng::GameObject& parent, const std::string& name,
                                           eng::Vec3 showing, eng::Vec3 hidden, bool useWorldPosition) {
    // Created at the hidden place and flagged as hiding, so position and state agree from the
    // start.
    eng::GameObject& o = mChild(parent, name, hidden);
    o.addComponent<clSpring2D>();
    auto* p = o.addComponent<clMenuPositionComponent>();
    p->showingPosition = showing;
    p->hiddenPosition = hidden;
    p->useWorldPosition = useWorldPosition;
    p->isHidding = true;
    return *p;
}

eng::SpriteRenderer& clUiBuild::mSprite(eng::GameObject& parent, const std::string& name,
                                        std::shared_ptr<eng::Texture> tex, eng::Vec2 size, eng::Vec3 pos,
                                        eng::Color color, int order) {
    eng::GameObject& o = mChild(parent, name, pos);
    auto* s = o.addComponent<eng::SpriteRenderer>();
    s->texture = std::move(tex);
    s->size = size;
    s->color = color;
    s->sortingOrder = order;
    return *s;
}

// Both margins follow the height, so a longer button gets no wider ones: 4 by 1 and 2 by 1 both
// give 0.3 and 0.14.
eng::Vec2 clUiBuild::mButtonMargin(eng::Vec2 buttonSize) {
    return {0.3f * buttonSize.y, 0.14f * buttonSize.y};
}

eng::Vec2 clUiBuild::mPanelMargin(eng::Vec2 panelSize) {
    // A tenth of the shorter side within limits: 5 by 2 gives 0.2, a side of 0.4 is raised to
    // 0.06, and one of 4 is held at 0.3.
    const float m = std::clamp(0.1f * std::min(panelSize.x, panelSize.y), 0.06f, 0.3f);
    return {m, m};
}

// Reads the outline width and the em size, so set those first. With an outline of 0.12, capped to
// 0.08, and an em of 0.5, a box of 2 by 1 leaves 1.87 by 0.92.
void clUiBuild::mFit(eng::TextMesh& text, eng::Vec2 box) {
    // The block is measured by the letters' advances, across, and by the font's line height,
    // down: the ink may reach a little past the advances, and the outline lies round the ink.
    const float outline = std::min(text.outlineWidth, 0.08f), em = text.setEmSize();
    // A positive side smaller than its rim stops at 0.01, since falling to 0 would lift the limit.
    auto side = [](float s, float rim) { return s > 0 ? std::max(0.01f, s - rim) : 0.0f; }; // 0: no limit
    text.fitBox = {side(box.x, 2.0f * (outline + 0.05f) * em), side(box.y, 2.0f * outline * em)};
}

eng::TextMesh& clUiBuild::mText(eng::GameObject& parent, const std::string& name, const std::string& text,
                                float height, eng::Vec3 pos, eng::Color color, int order) {
    eng::GameObject& o = mChild(parent, name, pos);
    auto* t = o.addComponent<eng::TextMesh>();
    t->text = text;
    t->fontSize = 10;
    t->characterSize = height;
    t->color = color;
    t->outlineWidth = 0.12f;
    t->outlineColor = cTEXT_OUTLINE;
    t->sortingOrder = order;
    // Limits the width to the screen less its margins and leaves the height free; a later mFit
    // replaces this box.
    mFit(*t, {cSCREEN.x - 2 * cSCREEN_MARGIN, 0});
    return *t;
}

clMenuTouchComponent& clUiBuild::mShapeButton(eng::GameObject& parent, const std::string& name, eng::Vec3 pos,
                                              eng::Vec2 size, std::shared_ptr<const eng::SpriteShape> art,
                                              const std::string& touchUp) {
    clMenuTouchComponent& b = mButton(parent, name, pos, size, nullptr, touchUp);
    // Relies on mButton putting the sprite and the touch component on the same object.
    b.gameObject().getComponent<eng::SpriteRenderer>()->shape = std::move(art);
    return b;
}

clMenuTouchComponent& clUiBuild::mButton(eng::GameObject& parent, const std::string& name, eng::Vec3 pos,
                                         eng::Vec2 size, std::shared_ptr<eng::Texture> art,
                                         const std::string& touchUp) {
    eng::SpriteRenderer& s = mSprite(parent, name, std::move(art), size, pos, {1, 1, 1, 1}, 1);
    eng::GameObject& o = s.gameObject();
    // The touch area is a little smaller than the picture: a 2 by 1 button takes touches on 1.88
    // by 0.86.
    o.addComponent<eng::BoxCollider2D>(size * eng::Vec2(0.94f, 0.86f));
    auto* t = o.addComponent<clMenuTouchComponent>();
    t->touchEventsEnabled = true;
    t->touchUpNotification = touchUp;
    return *t;
}
