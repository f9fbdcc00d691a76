// The darkening sheets behind popups and sub-menus.
#include "content/clContent.h"
#include "engine/core/resources.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "ui/framework/clFadeShadow.h"
#include "ui/framework/clMenuColorFader.h"
#include "ui/framework/clUiBuild.h"

namespace {
// Builds a sheet that starts fully transparent and gives its fader the two ends of the fade, 0 and
// `alpha`, reached in 0.25 s. `clFadeShadow` gets a reference to that fader, so the fader is added
// first.
void buildShadow(eng::GameObject& root, float alpha) {
    root.setLayer(clUiBuild::cUI_LAYER);
    auto* s = root.addComponent<eng::SpriteRenderer>();
    s->texture = clUiArt::mPanel();
    s->size = {40, 40}; // covers any screen shape
    // The same red, green and blue as both fader colours, so that only the opacity changes during
    // a fade.
    s->color = {0.02f, 0.05f, 0.12f, 0};
    s->sortingOrder = -5;
    auto* f = root.addComponent<clMenuColorFader>();
    f->initialState = clMenuColorFader::STATE_IDLE;
    f->fadedOutColor = {0.02f, 0.05f, 0.12f, 0};
    f->fadedInColor = {0.02f, 0.05f, 0.12f, alpha};
    f->interpolationTime = 0.25f;
    root.addComponent<clFadeShadow>()->fader = eng::Ref<clMenuColorFader>(f);
}
} // namespace

static void mBuildPopupShadow(eng::GameObject& root) {
    buildShadow(root, 0.6f);
    root.addComponent<eng::BoxCollider2D>(eng::Vec2(40, 40)); // the blocker: popups are modal
}
static void mBuildSubMenuShadow(eng::GameObject& root) {
    // Lighter than the popup sheet and given no collider, so this one does not block touches
    // itself.
    buildShadow(root, 0.45f);
}

void clContent::mShadows() {
    eng::Resources::registerTemplate("Menus/Shadows/PopupShadow", &mBuildPopupShadow);
    eng::Resources::registerTemplate("Menus/Shadows/SubMenuShadow", &mBuildSubMenuShadow);
}
