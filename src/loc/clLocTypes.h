#pragma once

// What src/loc registers before the first scene: the language chooser of the start-up detection. The
// composition root (clGame::mRegisterTypes) calls each folder's mRegister once, from the bottom layer up.
struct clLocTypes {
    static void mRegister();
    // One for each source file that registers something, defined in that file.
    static void mLocStrings();
};
