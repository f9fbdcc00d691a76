/*
 * Runs the menu manager's registrations, then the popup manager's.
 */
#include "ui/framework/clFrameworkTypes.h"

void clFrameworkTypes::mRegister() {
    mMenuManager();
    mPopupManager();
}
