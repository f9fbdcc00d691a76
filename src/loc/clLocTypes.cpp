/*
 * Passes the folder's registration on to mLocStrings, its single step.
 */
#include "loc/clLocTypes.h"

void clLocTypes::mRegister() {
    mLocStrings();
}
