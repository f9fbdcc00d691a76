#pragma once

// What src/shop registers before the first scene: the shop's messages and trace key. The composition root
// (clGame::mRegisterTypes) calls each folder's mRegister once, from the bottom layer up.
struct clShopTypes {
    static void mRegister();
    // One for each source file that registers something, defined in that file.
    static void mSubShop();
    static void mUnlockBallPivot();
};
