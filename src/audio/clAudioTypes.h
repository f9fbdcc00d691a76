#pragma once

// What src/audio registers before the first scene: the sound manager's messages. The composition root
// (clGame::mRegisterTypes) calls each folder's mRegister once, from the bottom layer up.
struct clAudioTypes {
    static void mRegister();
    // One for each source file that registers something, defined in that file.
    static void mSoundManager();
};
