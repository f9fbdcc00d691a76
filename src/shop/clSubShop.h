#pragma once
// The shop (sub-menu 5): a carousel of the 56 products; on leaving, the last purchased product
// the carousel rested on becomes the selected one.
#include <array>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/messages.h"
#include "ui/framework/clSubMenu.h"

namespace eng {
class TextMesh;
}
class clMenuPositionComponent;
class clSwipeControl;
class clSWBStoreProduct;

class clSubShop : public clSubMenu {
public:
    static constexpr int cNUMBER_PRODUCTS = 56;

    eng::Ref<clMenuPositionComponent> pMainPivot;
    eng::Ref<clSwipeControl> swipeControl;
    std::string productPrefab; // template path of one product block
    std::array<eng::Ref<clSWBStoreProduct>, cNUMBER_PRODUCTS> productsArray{};
    int lastValidProductID = -1;
    int lastSwipeControlIndex = -1;
    bool willExit = false;
    // Under the carousel: the name of the product resting in the middle, then its place in the
    // row and whether it is the player's.
    eng::Ref<eng::TextMesh> pName;
    eng::Ref<eng::TextMesh> pCaption;

    static clSubShop* GetInstance() { return instance.get(); }

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void ProcessSwipeControlUpdates();
    void SpringInComponents() override;
    void SpringOutComponents() override;
    void RegisterObservers() override;
    void UnRegisterObservers() override;
    // As the back button, but on to the main menu rather than to no menu at all.
    void mBack() override;
    void NTF_BACK_BTN_PRESSED();
    // The arrows: the carousel glides one product along.
    void NTF_SHOP_PREVIOUS_BTN() { mStep(-1); }
    void NTF_SHOP_NEXT_BTN() { mStep(1); }
    void AddShopProducts();
    clSWBStoreProduct* AddProduct(int productID);
    int GetSwipeBlockIndexForProductID(int productID) const;
    void mFireParticle(const std::string& aParticle, const eng::Vec3& aPosition);
    ENG_MESSAGE_TABLE(clSubShop)

private:
    void mStep(int aBy);
    static inline eng::Ref<clSubShop> instance;
};
