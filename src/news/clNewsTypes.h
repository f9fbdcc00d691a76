#pragma once

// What src/news registers before the first scene: the news feed's trace keys and its popup's messages. The
// composition root (clGame::mRegisterTypes) calls each folder's mRegister once, from the bottom layer up.
struct clNewsTypes {
    static void mRegister();
    // One for each source file that registers something, defined in that file.
    static void mNewsManager();
    static void mNewsfeed();
    static void mPopupNewsfeed();
};
