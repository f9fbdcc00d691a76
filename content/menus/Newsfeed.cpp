// The news tile: a rounded frame around the video surface, the promoted game's title under it,
// and the box that takes taps on the object that carries the tile. Hidden until a video is ready.
#include "content/clContent.h"
#include "engine/core/resources.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "engine/video/video_player.h"
#include "news/clNewsfeed.h"
#include "ui/framework/clUiBuild.h"

namespace {
using B = clUiBuild;
constexpr float cVIDEO_W = 1.2f, cVIDEO_H = 0.9f; // the clips are 4:3
constexpr float cFRAME = 0.06f;
constexpr float cBAND = 0.32f; // the title's strip under the picture, inside the frame
constexpr float cTILE_W = cVIDEO_W + 2 * cFRAME, cTILE_H = cVIDEO_H + cBAND + 2 * cFRAME;

std::shared_ptr<eng::Texture> frameArt() {
    return clUiArt::mButton(132, 138, B::mRgb(0x2b3f7a), B::mRgb(0x17244d));
}
} // namespace

static void mBuildNewsfeed(eng::GameObject& root) {
    root.setLayer(B::cUI_LAYER);
    auto* tile = root.addComponent<clNewsfeed>();
    auto* box = root.addComponent<eng::BoxCollider2D>(eng::Vec2{cTILE_W, cTILE_H});
    box->setEnabled(false);

    auto& visible = B::mChild(root, "Root");
    B::mSprite(visible, "Frame", frameArt(), {cTILE_W, cTILE_H}, {0, 0, 0}, {1, 1, 1, 1}, 1);
    const float videoY = cTILE_H * 0.5f - cFRAME - cVIDEO_H * 0.5f;
    auto& surface = B::mSprite(visible, "Video", eng::Texture::solid(B::mRgb(0x0b2a55)), {cVIDEO_W, cVIDEO_H},
                               {0, videoY, -0.01f}, {1, 1, 1, 1}, 2);
    auto* player = surface.gameObject().addComponent<eng::VideoPlayer>();
    player->isLooping = true;
    player->targetSprite = eng::Ref<eng::SpriteRenderer>(&surface);
    auto& caption =
        B::mText(visible, "Caption", "", 0.22f, {0, -cTILE_H * 0.5f + cFRAME + cBAND * 0.5f, -0.02f});
    // A long title is drawn smaller, clear of the frame's rounded rim.
    B::mFit(caption, {B::mPanelInside({cTILE_W, cTILE_H}).x, cBAND});
    visible.setActive(false);

    tile->pRoot = eng::Ref<eng::GameObject>(&visible);
    tile->pVideoPlayer = eng::Ref<eng::VideoPlayer>(player);
    tile->pCaption = eng::Ref<eng::TextMesh>(&caption);
    tile->pCollider = eng::Ref<eng::BoxCollider2D>(box);
}

void clContent::mNewsfeed() {
    eng::Resources::registerTemplate("Menus/Newsfeed", &mBuildNewsfeed);
    // Painted during the boot: the main menu carries the tile, hidden or not.
    clUiArt::mAddAhead([] { frameArt(); });
}
