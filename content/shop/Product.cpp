// One product block of the shop: the product's ball when purchased, the locked ball when not,
// and a gold "NEW" ribbon for a fresh reveal.
#include "content/clContent.h"
#include "content/menus/clMenuParts.h"
#include "engine/core/resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "shop/clProductArt.h"
#include "shop/clSWBStoreProduct.h"

static void mBuildProduct(eng::GameObject& root) {
    using B = clUiBuild;
    using P = clMenuParts;
    auto* product = root.addComponent<clSWBStoreProduct>();

    eng::GameObject& bought = B::mChild(root, "Purchased");
    // Product 0's picture fills the sprite at build time; theMesh is the component's handle to it.
    auto& art =
        B::mSprite(bought, "Art", clProductArt::mProduct(0), {2.1f, 2.1f}, {0, 0, 0}, {1, 1, 1, 1}, 12);
    product->theMesh = P::mRef(art);
    product->purchasedPivot = P::mRef(bought);

    // The locked ball has the same size, place and order number as the art, and nothing here hides
    // either, so showing one state means switching the two pivots against each other.
    eng::GameObject& locked = B::mChild(root, "NotPurchased");
    B::mSprite(locked, "Locked", clProductArt::mLocked(), {2.1f, 2.1f}, {0, 0, 0}, {1, 1, 1, 1}, 12);
    product->notPurchasedPivot = P::mRef(locked);

    eng::GameObject& fresh = B::mChild(root, "New", {0.55f, 0.85f, -0.02f});
    // Drawn at 1.1 by 0.44, the same 2.5 to 1 shape as the 150 by 60 picture, so the ribbon isn't
    // stretched.
    B::mSprite(fresh, "Ribbon", clUiArt::mButton(150, 60, B::mRgb(P::cGOLD_TOP), B::mRgb(P::cGOLD_BOTTOM)),
               {1.1f, 0.44f}, {0, 0, 0}, {1, 1, 1, 1}, 13);
    B::mText(fresh, "Label", "NEW", 0.3f, {0, 0, -0.01f}, {1, 1, 1, 1}, 14);
    product->newPivot = P::mRef(fresh);
}

void clContent::mProduct() {
    eng::Resources::registerTemplate("Game/Shop/Product", &mBuildProduct);
}
