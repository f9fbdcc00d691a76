#pragma once
// The few interface texts the screens read, in the game's language (`pLanguageIdx`).
#include <string>

class clScreenTexts {
public:
    // The button of every plain message box.
    static std::string mButtonOk();
    // The language code of the language index; empty past the last language.
    static std::string mCountry(int aLanguageIdx);
};
