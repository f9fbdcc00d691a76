// The news popup: the promoted game's picture on a panel, "GET IT" and "LATER" under it; until
// a picture has come, a frame in its place says that it has not.
#include "content/clContent.h"
#include "content/menus/clMenuParts.h"
#include "engine/core/resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "news/clPopupNewsfeed.h"

namespace {
using B = clUiBuild;
using P = clMenuParts;
} // namespace

// Builds the popup's objects under one pivot and stores references to the picture, its placeholder
// and the two buttons in the popup component. The placeholder hangs under the picture object and
// moves with it. Rising sorting orders, 12 to 14, stack picture, frame, then icon and note.
static void mBuildPopupNewsfeed(eng::GameObject& root) {
    auto& popup = *root.addComponent<clPopupNewsfeed>();
    eng::GameObject& pivot = P::mPopupPivot(root, popup, 6.6f);
    auto& image = B::mSprite(pivot, "NewsFeedImage", eng::Texture::solid(B::mRgb(0x0b2a55)), {4.4f, 4.4f},
                             {0, 0.8f, -0.01f}, {1, 1, 1, 1}, 12);
    popup.newsFeedImage = P::mRef(image);
    // Frame, icon and note share this parent, so switching it off hides all three and leaves the
    // picture.
    eng::GameObject& missing = B::mChild(image.gameObject(), "Placeholder", {0, 0, -0.01f});
    B::mSprite(missing, "Frame", clUiArt::mButton(400, 400, B::mRgb(0x1d4f8f), B::mRgb(0x123766)),
               {4.0f, 4.0f}, {0, 0, 0}, {1, 1, 1, 1}, 13);
    B::mSprite(missing, "Icon", clUiArt::mIcon(clUiArt::enIcon::Play), {1.3f, 1.3f}, {0, 0.75f, -0.01f},
               {1, 1, 1, 0.55f}, 14);
    auto& note = B::mText(missing, "Note", "No picture yet\nof this game", 0.42f, {0, -0.8f, -0.01f},
                          {1, 1, 1, 1}, 14);
    // The height limit of 1.5 around y -0.8 keeps the note below -0.05, clear of the icon, whose
    // lower edge is at 0.75 - 0.65 = 0.1.
    B::mFit(note, {B::mPanelInside({4.0f, 4.0f}).x, 1.5f});
    popup.pPlaceholder = P::mRef(missing);
    popup.buttonA =
        P::mRef(P::mLabelButton(pivot, "ButtonA", {-1.3f, -2.3f, -0.02f}, {2.2f, 0.95f}, P::cGREEN_TOP,
                                P::cGREEN_BOTTOM, "GET IT", 0.5f, "", nullptr, 11));
    popup.buttonB = P::mRef(P::mLabelButton(pivot, "ButtonB", {1.3f, -2.3f, -0.02f}, {2.2f, 0.95f},
                                            P::cRED_TOP, P::cRED_BOTTOM, "LATER", 0.5f, "", nullptr, 11));
}

void clContent::mPopupNewsfeed() {
    eng::Resources::registerTemplate("Menus/Popups/PopupNewsfeed", &mBuildPopupNewsfeed);
}
