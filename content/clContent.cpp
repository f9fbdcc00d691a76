/*
 * Calls each registering method declared in the struct once, so the templates those methods
 * provide exist only after this has run; a new method must be called here too.
 */
#include "content/clContent.h"

void clContent::mRegister() {
    mBoats();
    mRopeLine();
    mStringSheet();
    mHazards();
    mInterface();
    mItems();
    mManagers();
    mPlayfield();
    mSoundManager();
    mMenuManager();
    mNewsfeed();
    mPopupNewsfeed();
    mPopups();
    mRewardPopups();
    mShadows();
    mSubDebugConsole();
    mSubGameOver();
    mSubMain();
    mSubOptions();
    mSubShop();
    mSubTutorial();
    mSubVictory();
    mParticles();
    mPlatforms();
    mPlayer();
    mProps();
    mEngine();
    mScenery();
    mServices();
    mProduct();
}
