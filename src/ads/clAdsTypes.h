#pragma once

// What src/ads registers before the first scene: the ad manager's trace key and the consent dialog's
// messages. The composition root (clGame::mRegisterTypes) calls each folder's mRegister once, from the bottom
// layer up.
struct clAdsTypes {
    static void mRegister();
    // One for each source file that registers something, defined in that file.
    static void mAdManager();
    static void mConsentDialog();
};
