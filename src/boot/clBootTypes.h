#pragma once

// What src/boot registers before the first scene: the game manager's messages and the boot's trace keys. The
// composition root (clGame::mRegisterTypes) calls each folder's mRegister once, from the bottom layer up.
struct clBootTypes {
    static void mRegister();
    // One for each source file that registers something, defined in that file.
    static void mGameManager();
    static void mLoader();
    static void mScreenFader();
};
