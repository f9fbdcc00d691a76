// The shop: its title, the carousel of products across the middle of the screen between two
// arrows, the product's name and place under it, and the back button below.
#include "content/clContent.h"
#include "content/menus/clMenuParts.h"
#include "engine/core/resources.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "shop/clProductArt.h"
#include "shop/clStoreAtlasContainer.h"
#include "shop/clSubShop.h"
#include "ui/framework/clMenuPositionComponent.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/framework/clSwipeControl.h"

static void mBuildSubShop(eng::GameObject& root) {
    using B = clUiBuild;
    using P = clMenuParts;
    auto* menu = root.addComponent<clSubShop>();
    menu->pMenuName = "Shop";
    menu->productPrefab = "Game/Shop/Product";
    root.addComponent<clStoreAtlasContainer>()->playerLocked = clProductArt::mLocked();

    auto& pivot = B::mPivot(root, "MainPivot", {0, 0, 0}, {0, -11, 0});
    eng::GameObject& block = pivot.gameObject();
    const eng::Vec2 panel{7.0f, 5.2f};
    P::mPanel(block, panel, {0, 0.3f, 0.05f});
    auto& title = B::mText(block, "Title", "SHOP", 1.0f, {0, 3.75f, 0}, B::mRgb(P::cCAPTION), 12);
    title.outlineWidth = 0.16f;
    B::mFit(title, {B::cSCREEN.x - 2 * B::cSCREEN_MARGIN, 1.15f});

    // The carousel: blocks 2.2 wide with 0.3 between them; they shrink away from the centre and
    // are gone two and a half blocks out.
    // It takes the drags between the arrows, which take their own taps.
    eng::GameObject& row = B::mChild(block, "SwipeControl", {0, 0.75f, -0.02f});
    row.addComponent<eng::BoxCollider2D>(eng::Vec2(4.9f, 3.0f));
    auto* swipe = row.addComponent<clSwipeControl>();
    swipe->blockSize = {2.2f, 2.2f};
    swipe->blockSpacing = {0.3f, 0};
    swipe->scaleDownDistance = 2.5f;
    swipe->scaleInvisibleDistance = 6.2f;
    menu->swipeControl = P::mRef(*swipe);

    for (int side = -1; side <= 1; side += 2) {
        eng::SpriteRenderer* icon = nullptr;
        P::mRoundButton(block, side < 0 ? "PreviousButton" : "NextButton",
                        {2.85f * static_cast<float>(side), 0.75f, -0.03f}, 0.75f, P::cBLUE_TOP,
                        P::cBLUE_BOTTOM, clUiArt::enIcon::Play,
                        side < 0 ? cNTF_SHOP_PREVIOUS_BTN : cNTF_SHOP_NEXT_BTN, &icon, 13);
        if (side < 0) icon->flipX = true; // pointing back along the row
    }

    const float inside = B::mPanelInside(panel).x;
    auto& name = P::mPanelText(block, "Name", "", 0.5f, {0, -0.85f, -0.02f});
    B::mFit(name, {inside, 0.6f});
    menu->pName = P::mRef(name);
    auto& caption = P::mPanelText(block, "Caption", "", 0.36f, {0, -1.55f, -0.02f});
    B::mFit(caption, {inside, 0.45f});
    menu->pCaption = P::mRef(caption);

    P::mLabelButton(block, "BackButton", {0, -3.3f, 0}, {3.6f, 1.3f}, P::cGREEN_TOP, P::cGREEN_BOTTOM, "BACK",
                    0.75f, cNTF_BACK_BTN_PRESSED);
    menu->pMainPivot = P::mRef(pivot);
}

void clContent::mSubShop() {
    eng::Resources::registerTemplate("Menus/SubMenus/SubShop", &mBuildSubShop);
}
