#pragma once

// What src/ui/screens registers before the first scene: the screens' messages and trace keys. The composition
// root (clGame::mRegisterTypes) calls each folder's mRegister once, from the bottom layer up.
struct clScreensTypes {
    static void mRegister();
    // One for each source file that registers something, defined in that file.
    static void mPauseControl();
    static void mRewardPopups();
    static void mSubDebugConsole();
    static void mSubGameOver();
    static void mSubMain();
    static void mSubOptions();
    static void mSubTutorial();
    static void mSubVictory();
};
