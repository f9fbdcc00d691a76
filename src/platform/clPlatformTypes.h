#pragma once

// What src/platform registers before the first scene: the locale reader of the start-up detection and the
// trace keys "device" and "services". The composition root (clGame::mRegisterTypes) calls each folder's
// mRegister once, from the bottom layer up.
struct clPlatformTypes {
    static void mRegister();
    // One for each source file that registers something, defined in that file.
    static void mPlatformTrace();
    static void mGameServicesScreen();
};
