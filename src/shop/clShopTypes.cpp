/*
 * Calls the shop's registrations, each defined beside the class it serves.
 */
#include "shop/clShopTypes.h"

void clShopTypes::mRegister() {
    mSubShop();
    mUnlockBallPivot();
}
