/*
 * Defines the single copy of the shared state and the steps that refill it. The stage, locale and
 * language come through function pointers installed from outside; where one is null, the code goes
 * on without it. mReset rebuilds everything but the locale, which mInitiate fills.
 */
#include "shared/clGameData.h"

#include <limits>

#include "engine/app/platform.h"
#include "engine/core/log.h"

void clGameData::mReset() {
    eng::logLine("clGameData.Reset");
    pProperties = stProperties();
    pGame = stGame();
    pStage = stStage();
    // The fresh stStage has to come first, since the reader writes over it; without a reader the
    // stage stays at 0.
    if (pStageReader) pStageReader(pStage);
    // Seven courses: the profile keeps counting, the game wraps back to the first. An index
    // below 0 (only a damaged profile holds one) starts from the first course too.
    if (pStage.pNumber < 0)
        eng::logLine("WARNING: stage index " + std::to_string(pStage.pNumber) +
                     " is outside 0 to 6; the first course is played");
    // There is no modulo here: index 9 becomes 0, not 2. pDisplay keeps the reader's number.
    if (pStage.pNumber >= cSTAGE_COUNT || pStage.pNumber < 0) pStage.pNumber = 0;
    pPlayer = stPlayer();
}

std::int32_t clGameData::mNextDisplay() {
    // Compares before adding, because signed overflow is undefined behaviour.
    return pStage.pDisplay == std::numeric_limits<std::int32_t>::max() ? pStage.pDisplay
                                                                       : pStage.pDisplay + 1;
}

clGameData::stProperties clGameData::pProperties;
clGameData::stGame clGameData::pGame;
clGameData::stPlayer clGameData::pPlayer;
clGameData::stStage clGameData::pStage;
clGameData::stLocalization clGameData::pLocalization;
clGameData::tStageReader clGameData::pStageReader = nullptr;
clGameData::tLocaleReader clGameData::pLocaleReader = nullptr;
clGameData::tLanguageChooser clGameData::pLanguageChooser = nullptr;

bool clGameData::mIsEurope(const std::string& aCountry) {
    for (const char* code : cCOUNTRY_CODES_EU)
        if (aCountry == code) return true;
    return false;
}

void clGameData::mInitiate() {
    // Must run before mIsEurope, which tests the country filled in here.
    if (eng::Platform::isAndroid() && pLocaleReader)
        pLocaleReader(pLocalization.pCountry, pLocalization.pLanguage);
    pLocalization.pLanguageIdx = pLanguageChooser ? pLanguageChooser() : 0;
    pLocalization.pEurope = mIsEurope(pLocalization.pCountry);
    eng::logLine("Country: " + pLocalization.pCountry + " Europe: " +
                 (pLocalization.pEurope ? "True" : "False") + " Language: " + pLocalization.pLanguage);
}
