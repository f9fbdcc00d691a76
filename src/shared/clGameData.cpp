#include "shared/clGameData.h"

#include "engine/app/platform.h"
#include "engine/core/log.h"
#include "engine/core/context.h"

void clGameData::mReset() {
    eng::logLine("clGameData.Reset");
    pProperties = stProperties();
    pGame = stGame();
    pStage = stStage();
    if (pStageReader) pStageReader(pStage);
    // Seven courses: the profile keeps counting, the game wraps back to the first.
    if (pStage.pNumber >= 7) pStage.pNumber = 0;
    pPlayer = stPlayer();
}

clGameData::stProperties clGameData::pProperties;
clGameData::stGame clGameData::pGame;
clGameData::stPlayer clGameData::pPlayer;
clGameData::stStage clGameData::pStage;
clGameData::stLocalization clGameData::pLocalization;
clGameData::tStageReader clGameData::pStageReader = nullptr;

namespace {
// The device locale as the phone reports it ("pt_BR"); an emulated phone takes it from the
// setting "platform.locale".
void mReadDeviceLocale(std::string& aCountry, std::string& aLanguage) {
    std::string locale = eng::settings().getString("platform.locale", "");
    auto cut = locale.find_first_of("_-");
    aLanguage = locale.substr(0, cut);
    aCountry = cut == std::string::npos ? std::string() : locale.substr(cut + 1, 2);
}
} // namespace

bool clGameData::mIsEurope(const std::string& aCountry) {
    for (const char* code : cCOUNTRY_CODES_EU)
        if (aCountry == code) return true;
    return false;
}

void clGameData::mInitiate() {
    if (eng::Platform::isAndroid()) {
        mReadDeviceLocale(pLocalization.pCountry, pLocalization.pLanguage);
    }
    pLocalization.pLanguageIdx = 0;
    pLocalization.pEurope = mIsEurope(pLocalization.pCountry);
    eng::logLine("Country: " + pLocalization.pCountry + " Europe: " + (pLocalization.pEurope ? "True" : "False") +
                 " Language: " + pLocalization.pLanguage);
}
