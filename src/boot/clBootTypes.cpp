/*
 * Runs the registration steps of src/boot in a fixed order.
 */
#include "boot/clBootTypes.h"

void clBootTypes::mRegister() {
    mGameManager();
    mLoader();
    mScreenFader();
}
