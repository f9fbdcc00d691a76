/*
 * Runs the folder's three registration steps in a fixed order.
 */
#include "news/clNewsTypes.h"

void clNewsTypes::mRegister() {
    mNewsManager();
    mNewsfeed();
    mPopupNewsfeed();
}
