#pragma once
// The shared state of the running game: score, mode, the skier, the stage counters, the locale.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/math.h"

class clGameData {
public:
    enum class enGameMode : std::int32_t { Null = 0, Tutorial = 1, Normal = 2 };
    enum class enGameEnd : std::int32_t { Null = 0, Victory = 1, Defeat = 2 };

    struct stProperties {
        std::int32_t pScore = 0;
        std::int32_t pTokens = 0;
    };
    struct stGame {
        enGameMode pMode = enGameMode::Null;
        bool pRunning = false;
        float pSpeed = 0.0f;
        enGameEnd pEndState = enGameEnd::Null;
    };
    struct stPlayer {
        std::int32_t pID = 0;
        eng::Vec3 pPosition{0.0f, 0.0f, 0.0f};
        bool pLimitRight = false;
        bool pLimitLeft = false;
        eng::Quat pRotation{0.0f, 0.0f, 0.0f, 0.0f};
    };
    struct stStage {
        std::int32_t pNumber = 0;
        std::int32_t pDisplay = 0;
        float pProgress = 0.0f;
        bool pCompleted = false;
        float pGoalPosZ = 0.0f;
    };
    struct stLocalization {
        std::string pCountry;
        bool pEurope = false;
        std::string pLanguage;
        std::int32_t pLanguageIdx = 0;
    };

    static constexpr const char* cLANGUAGE_CODE_ENGLISH = "en";
    static constexpr const char* cLANGUAGE_CODE_PORTUGUES = "pt";
    static constexpr const char* cLANGUAGE_CODE_SPANISH = "es";
    static constexpr const char* cLANGUAGE_CODE_FRENCH = "fr";
    static constexpr const char* cLANGUAGE_CODE_CHINESE = "zh";
    static constexpr std::int32_t cLANGUAGE_IDX_EN = 0;
    static constexpr std::int32_t cLANGUAGE_IDX_PT = 1;
    static constexpr std::int32_t cLANGUAGE_IDX_BR = 2;
    static constexpr std::int32_t cLANGUAGE_IDX_ES = 3;
    static constexpr std::int32_t cLANGUAGE_IDX_FR = 4;
    static constexpr std::int32_t cLANGUAGE_IDX_CN = 5;
    static constexpr std::int32_t cLANGUAGE_LAST_IDX = 5;

    // Countries treated as Europe for the consent flow; "GI" stands twice, as it always has.
    static constexpr std::array<const char*, 66> cCOUNTRY_CODES_EU{
        "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV", "LT",
        "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB", "GF", "GP", "MQ", "ME", "YT", "RE",
        "MF", "GI", "AX", "PM", "GL", "BL", "SX", "AW", "CW", "WF", "PF", "NC", "TF", "AI", "BM", "IO", "VG",
        "KY", "FK", "MS", "PN", "SH", "GS", "TC", "AD", "LI", "MC", "SM", "VA", "JE", "GG", "GI"};

    static stProperties pProperties;
    static stGame pGame;
    static stPlayer pPlayer;
    static stStage pStage;
    static stLocalization pLocalization;

    // The game has seven courses, stage indices 0 to 6.
    static constexpr std::int32_t cSTAGE_COUNT = 7;

    // Before every run: clears the run state and takes the stage from the profile.
    static void mReset();
    // The level number after the shown one; it stops at the largest number it can hold.
    static std::int32_t mNextDisplay();
    // Fills the stage number and the displayed level before a run; the profile installs it,
    // since the shared state sits below the profile and cannot reach it directly.
    using tStageReader = void (*)(stStage& aStage);
    static tStageReader pStageReader;
    // The phone's locale as the native bridge reports it, installed by the bridge.
    using tLocaleReader = void (*)(std::string& aCountry, std::string& aLanguage);
    static tLocaleReader pLocaleReader;
    // The language index to try the translations with (0 unless a setting asks), installed by
    // the string table.
    using tLanguageChooser = std::int32_t (*)();
    static tLanguageChooser pLanguageChooser;
    // Once at start-up: country, language and Europe.
    static void mInitiate();
    // Whether a country code is on the Europe list (exact, case-sensitive).
    static bool mIsEurope(const std::string& aCountry);
};
