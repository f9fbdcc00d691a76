/*
 * Passes registration on to mProfileManager, which installs the stage reader.
 */
#include "profile/clProfileTypes.h"

void clProfileTypes::mRegister() {
    mProfileManager();
}
