/*
 * Passes the call on to two functions whose bodies stand in clAdManager.cpp and
 * clConsentDialog.cpp.
 */
#include "ads/clAdsTypes.h"

void clAdsTypes::mRegister() {
    mAdManager();
    mConsentDialog();
}
