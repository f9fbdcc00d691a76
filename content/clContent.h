#pragma once

// The templates by resource path, and the pictures the menus paint ahead. The program registers
// them once, after the game's folders (clGame::mRegisterTypes) and before its first frame.
struct clContent {
    static void mRegister();
    // One for each source file, defined in that file; by folder.
    // boats/
    static void mBoats();
    static void mRopeLine();
    // debug/
    static void mStringSheet();
    // hazards/
    static void mHazards();
    // interface/
    static void mInterface();
    // items/
    static void mItems();
    // managers/
    static void mManagers();
    static void mPlayfield();
    static void mSoundManager();
    // menus/
    static void mMenuManager();
    static void mNewsfeed();
    static void mPopupNewsfeed();
    static void mPopups();
    static void mRewardPopups();
    static void mShadows();
    static void mSubDebugConsole();
    static void mSubGameOver();
    static void mSubMain();
    static void mSubOptions();
    static void mSubShop();
    static void mSubTutorial();
    static void mSubVictory();
    // particles/
    static void mParticles();
    // platforms/
    static void mPlatforms();
    // players/
    static void mPlayer();
    // props/
    static void mProps();
    // race/
    static void mEngine();
    // scenery/
    static void mScenery();
    // services/
    static void mServices();
    // shop/
    static void mProduct();
};
