// The news popup: the promoted game's picture on a panel, "GET IT" and "LATER" under it.
#include "content/menus/clMenuParts.h"
#include "engine/core/resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "news/clPopupNewsfeed.h"

namespace {
using B = clUiBuild;
using P = clMenuParts;
} // namespace

// The layout is measured from the pivot: the picture, 4.4 high and centred at 0.8, reaches down to
// -1.4, and the buttons, 0.95 high at -2.3, begin at -1.825.
ENG_TEMPLATE("Menus/Popups/PopupNewsfeed") {
    auto& popup = *root.addComponent<clPopupNewsfeed>();
    eng::GameObject& pivot = P::mPopupPivot(root, popup, 6.6f);
    popup.newsFeedImage =
        P::mRef(B::mSprite(pivot, "NewsFeedImage", eng::Texture::solid(B::mRgb(0x0b2a55)), {4.4f, 4.4f}, {0, 0.8f, -0.01f},
                           {1, 1, 1, 1}, 12));
    // No text pointer is asked for on either button, because the labels are fixed here and the
    // popup gets no reference to them.
    popup.buttonA = P::mRef(P::mLabelButton(pivot, "ButtonA", {-1.3f, -2.3f, -0.02f}, {2.2f, 0.95f}, P::cGREEN_TOP,
                                            P::cGREEN_BOTTOM, "GET IT", 0.5f, "", nullptr, 11));
    popup.buttonB = P::mRef(P::mLabelButton(pivot, "ButtonB", {1.3f, -2.3f, -0.02f}, {2.2f, 0.95f}, P::cRED_TOP,
                                            P::cRED_BOTTOM, "LATER", 0.5f, "", nullptr, 11));
}
