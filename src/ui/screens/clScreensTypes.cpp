/*
 * Runs the registration of each screen source file; a new one needs its call here.
 */
#include "ui/screens/clScreensTypes.h"

void clScreensTypes::mRegister() {
    mPauseControl();
    mRewardPopups();
    mSubDebugConsole();
    mSubGameOver();
    mSubMain();
    mSubOptions();
    mSubTutorial();
    mSubVictory();
}
