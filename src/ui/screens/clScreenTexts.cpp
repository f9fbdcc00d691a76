/*
 * Looks up interface texts in the localization tables.
 */
#include "ui/screens/clScreenTexts.h"

#include "loc/clLocStrings.h"

std::string clScreenTexts::mButtonOk() {
    return clLocStrings::mGet(clLocStrings::cLST_POPUP_BTN_OK);
}

std::string clScreenTexts::mCountry(int aLanguageIdx) {
    // Checked before the cast, which would turn -1 into a huge index.
    if (aLanguageIdx < 0 || aLanguageIdx >= clLocStrings::cLANGUAGE_COUNT) return "";
    return clLocStrings::cLST_COUNTRY[static_cast<std::size_t>(aLanguageIdx)];
}
