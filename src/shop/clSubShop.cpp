/*
 * Runs the shop as a carousel of products. start fills the carousel through AddProduct, then snaps
 * to the product selected in the profile. Each update compares the carousel's active index with
 * the last one seen and, on a change, refreshes the captions and remembers the product if it is
 * purchased. Leaving sets willExit, which stops this tracking and the arrows, and writes the
 * remembered product to the profile, so a locked product that was merely looked at is not
 * selected.
 */
#include "shop/clSubShop.h"

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/render/text_mesh.h"
#include "profile/clProfileManager.h"
#include "shared/clGameRefs.h"
#include "shop/clProductArt.h"
#include "shop/clSWBStoreProduct.h"
#include "shop/clShopTypes.h"
#include "ui/framework/clMenuManager.h"
#include "ui/framework/clMenuPositionComponent.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/framework/clSwipeControl.h"
#include "util/clSceneTools.h"

void clSubShop::awake() {
    instance = eng::Ref<clSubShop>(this);
}

void clSubShop::start() {
    // The blocks must exist first: GetSwipeBlockIndexForProductID searches the carousel for them.
    AddShopProducts();
    clProfileManager* profile = clGameRefs::pProfileManager.get();
    lastValidProductID = profile ? profile->mGetShopIndex() : 0;
    if (clSwipeControl* swipe = swipeControl.get())
        swipe->SnapToBlockIndex(GetSwipeBlockIndexForProductID(lastValidProductID));
    willExit = false;
}

void clSubShop::update() {
    if (!willExit) ProcessSwipeControlUpdates();
}

// Nothing of the shop's pictures is needed once it is gone; the painted textures are shared
// and stay cached for the next visit.
void clSubShop::onDestroy() {
    // A newer shop may have taken over instance in its awake; that reference must stay.
    if (instance.refersTo(this)) instance.reset();
}

void clSubShop::ProcessSwipeControlUpdates() {
    clSwipeControl* swipe = swipeControl.get();
    // lastSwipeControlIndex starts at -1, so the first product to become active also fills the
    // captions.
    if (!swipe || swipe->activeIndex == lastSwipeControlIndex) return;
    const int index = swipe->activeIndex;
    clSWBStoreProduct* p = index >= 0 && index < cNUMBER_PRODUCTS
                               ? productsArray[static_cast<std::size_t>(index)].get()
                               : nullptr;
    // The index serves as product ID because AddShopProducts puts product i in slot i. A locked
    // product leaves the earlier value standing.
    if (p && p->purchased) lastValidProductID = index;
    lastSwipeControlIndex = index;
    if (!p) return;
    if (eng::TextMesh* name = pName.get()) name->text = clProductArt::mName(p->productID);
    // Index 0 reads "1 / 56", with LOCKED added while the product is not purchased.
    if (eng::TextMesh* caption = pCaption.get())
        caption->text = std::to_string(index + 1) + " / " + std::to_string(cNUMBER_PRODUCTS) +
                        (p->purchased ? "" : "  LOCKED");
}

void clSubShop::SpringInComponents() {
    if (clMenuPositionComponent* p = pMainPivot.get()) p->SpringToShowingPosition(0);
}

void clSubShop::SpringOutComponents() {
    if (clMenuPositionComponent* p = pMainPivot.get()) p->SpringToHiddenPosition(0.1f);
}

namespace {
constexpr const char* kNames[] = {cNTF_BACK_BTN_PRESSED, cNTF_SHOP_PREVIOUS_BTN, cNTF_SHOP_NEXT_BTN};
} // namespace

void clSubShop::RegisterObservers() {
    mObserve(kNames, true);
}
void clSubShop::UnRegisterObservers() {
    mObserve(kNames, false);
}

void clSubShop::mBack() {
    // Checked here too: NTF_BACK_BTN_PRESSED returns quietly once leaving has begun, and the menu
    // request below would still go out.
    if (willExit) return;
    NTF_BACK_BTN_PRESSED();
    clSubMenu::mBack(); // asked after the clear, it replaces it
}

void clSubShop::mStep(int aBy) {
    if (clSwipeControl* swipe = swipeControl.get(); swipe && !willExit)
        swipe->TravelToBlockIndex(swipe->activeIndex + aBy);
}

void clSubShop::NTF_BACK_BTN_PRESSED() {
    if (willExit) return;
    // Set before anything else, so that a second press neither clears the menu nor saves again.
    willExit = true;
    SpringOutComponents();
    if (clMenuManager* m = clMenuManager::GetInstance()) m->RequestClearMenu();
    if (clProfileManager* profile = clGameRefs::pProfileManager.get()) {
        // The index goes in before the save, or the save would miss it.
        profile->mSetShopIndex(lastValidProductID);
        profile->mSaveData();
    }
}

void clSubShop::AddShopProducts() {
    productsArray = {};
    // A product that could not be made leaves an empty reference in its slot, and the others keep
    // their places.
    for (int i = 0; i < cNUMBER_PRODUCTS; ++i)
        productsArray[static_cast<std::size_t>(i)] = eng::Ref<clSWBStoreProduct>(AddProduct(i));
    for (auto& p : productsArray)
        if (clSWBStoreProduct* product = p.get()) product->parentSwipeControl = swipeControl;
}

clSWBStoreProduct* clSubShop::AddProduct(int productID) {
    clSwipeControl* swipe = swipeControl.get();
    eng::GameObject* obj = productPrefab.empty() ? nullptr : eng::instantiate(productPrefab);
    if (!obj) {
        eng::logLine("ERROR: product model prefab is null! maybe its not assigned.");
        return nullptr;
    }
    if (!obj->getComponent<clSwipeControlBlock>()) {
        eng::logLine("ERROR: Unable to get swipe control block script from provided product prefab");
        // The object has not joined the carousel yet, so it is removed here.
        eng::destroy(obj);
        return nullptr;
    }
    clSwipeControlBlock* block = swipe ? swipe->AppendCustomBlock(obj) : nullptr;
    // A missing swipe control ends here as well: block is then null, and casting a null pointer
    // gives null.
    auto* product = dynamic_cast<clSWBStoreProduct*>(block);
    if (!product) {
        eng::logLine("ERROR: unable to typecast swipe control block to store product block");
        return nullptr;
    }
    product->SetParameters(block->index, productID);
    return product;
}

// Searches the carousel's blocks and returns the match's place in the row, or -1 after logging
// when there is no match or no swipe control.
int clSubShop::GetSwipeBlockIndexForProductID(int productID) const {
    if (clSwipeControl* swipe = swipeControl.get())
        for (const auto& b : swipe->blocks)
            if (auto* p = dynamic_cast<clSWBStoreProduct*>(b.get()); p && p->productID == productID)
                return p->index;
    eng::logLine("ERROR: Requested product with ID:" + std::to_string(productID) +
                 " was not found in the swipe control!");
    return -1;
}

void clSubShop::mFireParticle(const std::string& aParticle, const eng::Vec3& aPosition) {
    clSceneTools::mFireParticleUnder(aParticle, &transform(), aPosition, false);
}

void clShopTypes::mSubShop() {
    eng::Trace::add("shop", [](eng::JsonWriter& w) {
        clSubShop* shop = clSubShop::GetInstance();
        clSwipeControl* swipe = shop ? shop->swipeControl.get() : nullptr;
        // With no shop or carousel there is nothing to trace, so it returns before the object is
        // opened.
        if (!swipe) return false;
        w.beginObject()
            .field("activeIndex", swipe->activeIndex)
            .field("cursor", swipe->CursorAxis())
            .field("isIdle", swipe->isIdle)
            .field("lastValidProductID", shop->lastValidProductID)
            .endObject();
        return true;
    });
    eng::MessageTable::of<clSubShop>()
        .add(cNTF_BACK_BTN_PRESSED, &clSubShop::NTF_BACK_BTN_PRESSED)
        .add(cNTF_SHOP_PREVIOUS_BTN, &clSubShop::NTF_SHOP_PREVIOUS_BTN)
        .add(cNTF_SHOP_NEXT_BTN, &clSubShop::NTF_SHOP_NEXT_BTN);
}
