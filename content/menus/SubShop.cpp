// The shop: its title, the carousel of products across the middle of the screen and the back
// button below it.
#include "content/menus/clMenuParts.h"
#include "engine/core/resources.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/text_mesh.h"
#include "shop/clProductArt.h"
#include "shop/clStoreAtlasContainer.h"
#include "shop/clSubShop.h"
#include "ui/framework/clMenuPositionComponent.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/framework/clSwipeControl.h"

ENG_TEMPLATE("Menus/SubMenus/SubShop") {
    using B = clUiBuild;
    using P = clMenuParts;
    auto* menu = root.addComponent<clSubShop>();
    menu->pMenuName = "Shop";
    menu->productPrefab = "Game/Shop/Product";
    root.addComponent<clStoreAtlasContainer>()->playerLocked = clProductArt::mLocked();

    auto& pivot = B::mPivot(root, "MainPivot", {0, 0, 0}, {0, -11, 0});
    eng::GameObject& block = pivot.gameObject();
    P::mPanel(block, {7.0f, 4.6f}, {0, 0.5f, 0.05f});
    auto& title = B::mText(block, "Title", "SHOP", 1.0f, {0, 3.75f, 0}, B::mRgb(P::cCAPTION), 12);
    title.outlineWidth = 0.16f;

    // The carousel: blocks 2.2 wide with 0.3 between them; they shrink away from the centre and
    // are gone two and a half blocks out.
    eng::GameObject& row = B::mChild(block, "SwipeControl", {0, 0.5f, -0.02f});
    row.addComponent<eng::BoxCollider2D>(eng::Vec2(7.5f, 4.4f));
    auto* swipe = row.addComponent<clSwipeControl>();
    swipe->blockSize = {2.2f, 2.2f};
    swipe->blockSpacing = {0.3f, 0};
    swipe->scaleDownDistance = 2.5f;
    swipe->scaleInvisibleDistance = 6.2f;
    menu->swipeControl = P::mRef(*swipe);

    menu->pCaption = P::mRef(P::mPanelText(block, "Caption", "", 0.5f, {0, -1.3f, -0.02f}));

    P::mLabelButton(block, "BackButton", {0, -3.3f, 0}, {3.6f, 1.3f}, P::cGREEN_TOP, P::cGREEN_BOTTOM, "BACK", 0.75f,
                    cNTF_BACK_BTN_PRESSED);
    menu->pMainPivot = P::mRef(pivot);
}
