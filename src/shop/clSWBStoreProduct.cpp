/*
 * Dresses one carousel block for its product and switches between its looks by activating pivots.
 * SetBlockParameters must run first: it reads the profile, sets the picture and picks the locked
 * or the purchased look. Once willBang is set, update waits for cBANG_DELAY and then Bang shows
 * the reveal.
 */
#include "shop/clSWBStoreProduct.h"

#include "engine/core/context.h"
#include "engine/render/sprite_renderer.h"
#include "profile/clProfileManager.h"
#include "shared/clGameRefs.h"
#include "shop/clProductArt.h"
#include "util/clSceneTools.h"

namespace {
void mShow(const eng::Ref<eng::GameObject>& aPivot, bool aShow) {
    if (eng::GameObject* o = aPivot.get()) o->setActive(aShow);
}
} // namespace

void clSWBStoreProduct::SetBlockParameters(int aSwipeblockIndex, int aProductID) {
    swipeBlockIndex = aSwipeblockIndex;
    productID = aProductID;
    clProfileManager* profile = clGameRefs::pProfileManager.get();
    // Without a profile manager the product counts as not purchased.
    purchased = profile && profile->mGetShopPurchaseState(aProductID);
    // The product's own picture goes on the purchased look; the locked look is shared.
    if (eng::SpriteRenderer* art = theMesh.get()) art->texture = clProductArt::mProduct(aProductID);
    // All three go off first because SetPurchased leaves newPivot alone, and a block set up again
    // must not keep an earlier reveal.
    mShow(notPurchasedPivot, false);
    mShow(purchasedPivot, false);
    mShow(newPivot, false);
    SetPurchased(purchased);
}

void clSWBStoreProduct::SetPurchased(bool state) {
    purchased = state;
    mShow(purchasedPivot, state);
    mShow(notPurchasedPivot, !state);
}

void clSWBStoreProduct::update() {
    if (!willBang) return;
    elapsedTime += eng::time().deltaTime;
    if (elapsedTime > cBANG_DELAY) {
        // Cleared before the reveal, so Bang runs once for each time willBang is set.
        willBang = false;
        Bang();
    }
}

void clSWBStoreProduct::Bang() {
    mShow(newPivot, true);
    mShow(purchasedPivot, true);
    mShow(notPurchasedPivot, false);
}

void clSWBStoreProduct::mFireParticle(const std::string& aParticle, const eng::Vec3& aPosition,
                                      eng::Transform* theParent) {
    clSceneTools::mFireParticleUnder(aParticle, theParent, aPosition, true);
}
