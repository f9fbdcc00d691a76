// The shop screen built from its template: products look purchased or locked as the profile
// says, and the unlock popup's drop lets OK be pressed when its animation says.
#include "tests/game/ui/ui_test_world.h"

#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "profile/clProfileManager.h"
#include "shop/clProductArt.h"
#include "shop/clSWBStoreProduct.h"
#include "shop/clSubShop.h"
#include "shop/clUnlockBallPivot.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/framework/clPopupManager.h"
#include "ui/framework/clSwipeControl.h"
#include "ui/screens/clRewardPopups.h"

namespace {

// Gives each test an empty save folder and a fresh profile. A test changes the profile before
// open(), so that the shop is built from those values.
class Shop : public UiWorld {
protected:
    Shop() {
        folder = std::filesystem::temp_directory_path() / ("tollimere-shop-" + std::to_string(::getpid()));
        // Tests in one process share the folder name, so whatever an earlier one left is removed
        // before the profile is created.
        std::filesystem::remove_all(folder);
        eng::Platform::setSaveFolder(folder.string());
        profile = eng::scene().createObject("ProfileManager")->addComponent<clProfileManager>();
        clGameRefs::pProfileManager = eng::Ref<clProfileManager>(profile);
    }
    ~Shop() override { std::filesystem::remove_all(folder); }
    // Goes to the shop through the menu manager, as a player would. It waits up to 30 frames for
    // the screen to exist, then three more for it to settle.
    clSubShop& open() {
        menus().Initialize();
        frames(5);
        menus().RequestMenuIndex(clMenuManager::SUB_IDX_SHOP);
        for (int i = 0; i < 30 && !clSubShop::GetInstance(); ++i)
            frame();
        frames(3);
        clSubShop* shop = clSubShop::GetInstance();
        EXPECT_NE(shop, nullptr);
        return *shop;
    }
    std::filesystem::path folder;
    clProfileManager* profile;
};

// A reference that is empty or whose object is gone counts as not shown. Only the object's own
// switch is read, not its parents'.
bool shown(const eng::Ref<eng::GameObject>& o) {
    return o.get() && o->activeSelf();
}

TEST_F(Shop, ProductsLookPurchasedOrLockedAsTheProfileSays) {
    profile->pData.pShop.pProduct.fill(false);
    for (int id : {0, 4, 9})
        profile->pData.pShop.pProduct[static_cast<std::size_t>(id)] = true;
    profile->mSetShopIndex(4);
    clSubShop& shop = open();
    for (int id = 0; id < clSubShop::cNUMBER_PRODUCTS; ++id) {
        clSWBStoreProduct* p = shop.productsArray[static_cast<std::size_t>(id)].get();
        ASSERT_NE(p, nullptr) << id;
        // The two looks exclude each other: for every product exactly one of the two pivots is on.
        const bool bought = id == 0 || id == 4 || id == 9;
        EXPECT_EQ(p->index, id);
        EXPECT_EQ(p->purchased, bought) << id;
        EXPECT_EQ(shown(p->purchasedPivot), bought) << id;
        EXPECT_EQ(shown(p->notPurchasedPivot), !bought) << id;
        EXPECT_FALSE(shown(p->newPivot)) << id;
    }
    EXPECT_EQ(shop.swipeControl->activeIndex, 4);
    EXPECT_EQ(shop.lastValidProductID, 4);
    // A reveal (of a block on screen): after a second the new mark and the purchased look come up.
    clSWBStoreProduct* p = shop.productsArray[5].get();
    // Product 5 is not bought in the profile, so its purchased look can only come from the reveal.
    // At 60 frames a second, 70 frames are about 1.17 s, just past the one second it waits.
    p->willBang = true;
    frames(70);
    EXPECT_TRUE(shown(p->newPivot));
    EXPECT_TRUE(shown(p->purchasedPivot));
    EXPECT_FALSE(shown(p->notPurchasedPivot));
}

TEST_F(Shop, ABackPressWhileLeavingIsIgnored) {
    clSubShop& shop = open();
    shop.NTF_BACK_BTN_PRESSED();
    // The first press has already saved the shop's own index. Changing it by hand to 9 makes a
    // second save visible, as it would overwrite the 9.
    profile->mSetShopIndex(9);
    shop.NTF_BACK_BTN_PRESSED();
    EXPECT_EQ(profile->mGetShopIndex(), 9); // the second press saved nothing
}

// Follows the drop along its animation, with frame counts that add up: 30, 42 and 66 frames are
// 0.5, 0.7 and 1.1 s after the popup appears.
TEST_F(Shop, TheUnlockDropEnablesOkOnceWhenItsAnimationSaysSo) {
    menus().Initialize();
    frames(5);
    clPopupManager& popups = *menus().pPopupManager;
    const int id = popups.RequestPopupOK(clPopupManager::POPUP_ID_UNLOCK_CHAR, "", "", "", "", true);
    clPopupFunnyUnlock* popup = dynamic_cast<clPopupFunnyUnlock*>(popups.GetPopupInstanceByID(id));
    ASSERT_NE(popup, nullptr);
    clUnlockBallPivot* drop = eng::scene().findComponent<clUnlockBallPivot>();
    ASSERT_NE(drop, nullptr);
    // okShown returns true for an empty list, so without this check it could pass with no button
    // at all.
    ASSERT_FALSE(popup->buttonsToActivate.empty());
    auto okShown = [&] {
        for (const auto& b : popup->buttonsToActivate)
            if (!b.get() || !b->activeSelf()) return false;
        return true;
    };
    frames(30); // half a second: the ball is still falling
    EXPECT_FALSE(shown(drop->impactParticles));
    frames(12); // 0.7 s: it has landed
    EXPECT_TRUE(shown(drop->impactParticles));
    EXPECT_FALSE(drop->hasSetOkBtnActive);
    frames(24); // 1.1 s: the bounce is over and OK stands
    EXPECT_TRUE(drop->hasSetOkBtnActive);
    EXPECT_TRUE(okShown());
    // Only the first event counts.
    for (const auto& b : popup->buttonsToActivate)
        b->setActive(false);
    // The buttons were just hidden by hand, so a second event that still acted would bring them
    // back.
    drop->ANIM_EVENT_ACTIVATE_OK_BTN();
    EXPECT_FALSE(okShown());
}

TEST_F(Shop, TheProductInTheMiddleIsNamedAndTheArrowsMoveAlongTheRow) {
    profile->mSetShopIndex(0);
    clSubShop& shop = open();
    frames(30);
    EXPECT_EQ(shop.pName->text, clProductArt::mName(0));
    EXPECT_EQ(shop.pCaption->text, "1 / 56");
    // The arrows are driven by the notification their buttons post; the 90 frames, 1.5 s, leave
    // time for the glide to end before the name and caption are read.
    clNotificationCenter::PostNotification(&shop, cNTF_SHOP_NEXT_BTN);
    frames(90);
    EXPECT_EQ(shop.swipeControl->activeIndex, 1);
    EXPECT_EQ(shop.pName->text, clProductArt::mName(1));
    EXPECT_EQ(shop.pCaption->text, "2 / 56  LOCKED");
    clNotificationCenter::PostNotification(&shop, cNTF_SHOP_PREVIOUS_BTN);
    // Both presses come before the next frame: the first goes from 1 to 0 and the second has
    // nowhere to go.
    clNotificationCenter::PostNotification(&shop, cNTF_SHOP_PREVIOUS_BTN); // past the first: stays there
    frames(90);
    EXPECT_EQ(shop.swipeControl->activeIndex, 0);
    // 56 products, 56 names.
    std::set<std::string> names;
    // A set drops duplicates, so a size of 56 means that no two products share a name.
    for (int id = 0; id < clSubShop::cNUMBER_PRODUCTS; ++id)
        names.insert(clProductArt::mName(id));
    EXPECT_EQ(names.size(), 56u);
}

TEST_F(Shop, TheUnlockPopupShowsTheProductWonWithItsName) {
    menus().Initialize();
    frames(5);
    // The popup takes the product from this static value, so it must be set before the request.
    clPopupFunnyUnlock::BallToBeUnlockedIndex = 12;
    clPopupManager& popups = *menus().pPopupManager;
    auto* popup = dynamic_cast<clPopupFunnyUnlock*>(popups.GetPopupInstanceByID(
        popups.RequestPopupOK(clPopupManager::POPUP_ID_UNLOCK_CHAR, "", "", "", "", true)));
    // Put back before the first ASSERT, which leaves the test when it fails and would otherwise
    // let 12 leak into later tests.
    clPopupFunnyUnlock::BallToBeUnlockedIndex = -1;
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->ball);
    EXPECT_EQ(popup->ball->getComponent<eng::SpriteRenderer>()->texture, clProductArt::mProduct(12));
    bool named = false;
    for (const eng::TextMesh* t : popup->gameObject().getComponentsInChildren<eng::TextMesh>(true))
        named = named || t->text == clProductArt::mName(12);
    EXPECT_TRUE(named);
}

} // namespace
