/*
 * Runs this folder's five registration steps in a fixed order.
 */
#include "race/clRaceTypes.h"

void clRaceTypes::mRegister() {
    mEngine();
    mEngineRun();
    mInterface();
    mMainCamera();
    mPlayer();
}
