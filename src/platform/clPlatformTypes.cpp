/*
 * Runs this folder's registrations: the locale reader and "device" trace, then the "services"
 * trace.
 */
#include "platform/clPlatformTypes.h"

void clPlatformTypes::mRegister() {
    mPlatformTrace();
    mGameServicesScreen();
}
