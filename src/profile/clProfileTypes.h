#pragma once

// What src/profile registers before the first scene: the stage reader of the shared state. The composition
// root (clGame::mRegisterTypes) calls each folder's mRegister once, from the bottom layer up.
struct clProfileTypes {
    static void mRegister();
    // One for each source file that registers something, defined in that file.
    static void mProfileManager();
};
