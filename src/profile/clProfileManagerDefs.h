#pragma once
// The player's saved record, with its defaults for a fresh install.
#include <array>
#include <cstdint>

#include "shared/clGameDefs.h"

class clProfileManagerDefs {
public:
    static constexpr std::int32_t cDATA_VERSION = 1;
    static constexpr const char* cDATA_FILENAME = "profiles.dat";
    // Unlocked by a social action; never offered as a random unlock.
    static constexpr std::int32_t cFACEBOOK_UNLOCKABLE_PRODUCT_ID = 1;
    // Bytes of the file: every field below except the two that live only for one launch.
    static constexpr std::size_t cDATA_FILE_SIZE = 101;

    struct stPrefs {
        std::int32_t pLanguage = 0;
        bool pVibration = true;
    };
    struct stScore {
        std::int32_t pPrevious = 0;
        std::int32_t pCurrent = 0;
        std::int32_t pBest = 0;
        bool pNewBest = false; // not saved
    };
    struct stProperties {
        std::int32_t pStageIdx = 0;
        std::int32_t pStageNum = 1;
        stScore pScore;
    };
    struct stShop {
        std::int32_t pTokens = 0;
        std::int32_t pIndex = 0;
        std::array<bool, clGameDefs::cNUMBER_PRODUCTS> pProduct{true};
    };
    struct stStore {
        bool pNoAds = false;
    };
    struct stRate {
        bool pEnabled = true;
        bool pActive = true; // not saved
        bool pReview = false;
        std::int32_t pCount = 0;
    };

    class clData {
    public:
        std::int32_t pVersion = cDATA_VERSION;
        bool pTutorial = true;
        stPrefs pPrefs;
        stProperties pProperties;
        stShop pShop;
        stRate pRate;
        stStore pStore;
    };
};
