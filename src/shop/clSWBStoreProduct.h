/*
 * Declares a carousel block that carries its product's ID, purchase state and looks, filled in by
 * SetParameters once the block has its place in the carousel.
 */
#pragma once
// One product of the shop's carousel: purchased or not as the profile says, and a "new" reveal.
#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "ui/framework/clSwipeControlBlock.h"

namespace eng {
class SpriteRenderer;
}
class clSwipeControl;

class clSWBStoreProduct : public clSwipeControlBlock {
public:
    static constexpr float cBANG_DELAY = 1.0f;

    int swipeBlockIndex = 0;
    eng::Ref<clSwipeControl> parentSwipeControl;
    eng::Ref<eng::SpriteRenderer> theMesh;
    eng::Ref<eng::GameObject> notPurchasedPivot, purchasedPivot, newPivot;
    int productID = 0;
    // Read from the profile by SetBlockParameters; update does not refresh it.
    bool purchased = false;
    // Setting this starts the countdown in update; elapsedTime counts on from the value it holds
    // then.
    bool willBang = false;
    float elapsedTime = 0;

    void SetParameters(int aSwipeblockIndex, int aProductID_0) {
        SetBlockParameters(aSwipeblockIndex, aProductID_0);
    }
    void SetBlockParameters(int aSwipeblockIndex, int aProductID);
    void SetPurchased(bool state);
    void Bang();
    void CreateStone() {}
    void LoadBallTextureIntoProduct(bool disabled) { (void)disabled; }
    void mFireParticle(const std::string& aParticle, const eng::Vec3& aPosition, eng::Transform* theParent);

    void update() override;
};
