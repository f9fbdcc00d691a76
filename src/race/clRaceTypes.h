#pragma once

// What src/race registers before the first scene: the run's trace keys and the outcome lines painted ahead.
// The composition root (clGame::mRegisterTypes) calls each folder's mRegister once, from the bottom layer up.
struct clRaceTypes {
    static void mRegister();
    // One for each source file that registers something, defined in that file.
    static void mEngine();
    static void mEngineRun();
    static void mInterface();
    static void mMainCamera();
    static void mPlayer();
};
