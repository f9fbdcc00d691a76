#pragma once

// What src/ui/framework registers before the first scene: the menu and popup managers' messages and trace
// keys. The composition root (clGame::mRegisterTypes) calls each folder's mRegister once, from the bottom
// layer up.
struct clFrameworkTypes {
    static void mRegister();
    // One for each source file that registers something, defined in that file.
    static void mMenuManager();
    static void mPopupManager();
};
