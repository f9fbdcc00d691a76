#pragma once
// Every interface text in eleven languages: one class-wide array per key, indexed by language.
// A text is its key at the game's language index (clGameData::pLocalization.pLanguageIdx); an
// empty entry shows as nothing.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"

class clLocStrings {
public:
    static constexpr std::int32_t cLANGUAGE_IDX_EN = 0;
    static constexpr std::int32_t cLANGUAGE_IDX_PT = 1;
    static constexpr std::int32_t cLANGUAGE_IDX_BR = 2;
    static constexpr std::int32_t cLANGUAGE_IDX_ES = 3;
    static constexpr std::int32_t cLANGUAGE_IDX_FR = 4;
    static constexpr std::int32_t cLANGUAGE_IDX_DE = 5;
    static constexpr std::int32_t cLANGUAGE_IDX_IT = 6;
    static constexpr std::int32_t cLANGUAGE_IDX_RU = 7;
    static constexpr std::int32_t cLANGUAGE_IDX_JP = 8;
    static constexpr std::int32_t cLANGUAGE_IDX_CN_S = 9;
    static constexpr std::int32_t cLANGUAGE_IDX_CN_T = 10;
    static constexpr std::int32_t cLANGUAGE_COUNT = 11;
    // Each language's code, by index, as "ui.language" also takes it.
    static constexpr std::array<const char*, cLANGUAGE_COUNT> cLANGUAGE_CODES = {
        "en", "pt", "pt-BR", "es", "fr", "de", "it", "ru", "ja", "zh-Hans", "zh-Hant"};

    using tText = std::array<const char*, cLANGUAGE_COUNT>;
    using tScale = std::array<eng::Vec2, cLANGUAGE_COUNT>;

    // The tables are declared here without values, so each one that is used needs exactly one
    // definition in a source file. A new text key also belongs in the list behind mAllTexts.
    static const tText cLST_COUNTRY;
    static const tText cLST_SUB_SHOP_BTN_NO_ADS;
    // A scale table follows the same language order as the texts, so both must be read with the
    // same index. Being a tScale, it cannot appear in mAllTexts, whose pairs point to tText.
    static const tScale cLST_SUB_SHOP_NO_ADS_TEXT_SCALE;
    static const tText cLST_SUB_GAME_OVER_TITLE;
    static const tText cLST_SUB_GAME_OVER_FREE;
    static const tText cLST_SUB_GAME_OVER_DESC_SCORE;
    static const tText cLST_SUB_GAME_OVER_DESC_BEST;
    static const tText cLST_SUB_GAME_OVER_DESC_SHARE;
    static const tScale cLST_SUB_GAME_OVER_DESC_SHARE_SCALE;
    static const tText cLST_SUB_GAME_OVER_DESC_NEW_BEST;
    static const tScale cLST_SUB_GAME_OVER_DESC_NEW_BEST_SCALE;
    static const tScale cLST_SUB_GAME_OVER_DESC_BEST_SCALE;
    static const tText cLST_SUB_GAME_OVER_TAP_TO_RESTART;
    static const tText cLST_SUB_MAIN_TAP_TO_PLAY;
    static const tText cLST_CURRENCY_PREFIX;
    static const tText cLST_CURRENCY_SUFFIX;
    static const tText cLST_FREE_UPGRADE;
    static const tText cLST_YOU_EARNED_T;
    static const tText cLST_THIS_RUN;
    static const tText cLST_COLLECT;
    static const tText cLST_YOU_EARNED_W;
    static const tText cLST_WHILE_OFFLINE;
    static const tText cLST_REACH;
    static const tText cLST_TO_UNLOCK_A_NEW_ITEM;
    static const tText cLST_STRENGTH;
    static const tText cLST_THROW;
    static const tText cLST_HARDER;
    static const tText cLST_UPGRADE_FOR;
    static const tText cLST_UPGRADE_FOR_SUFFIX;
    static const tText cLST_SPEED;
    static const tText cLST_STONES_GO;
    static const tText cLST_FASTER;
    static const tText cLST_SKIPPING;
    static const tText cLST_STONES_SKIP;
    static const tText cLST_MORE;
    static const tText cLST_OFFLINE;
    static const tText cLST_EARNING;
    static const tText cLST_PER_HOUR;
    static const tText cLST_LV;
    static const tText cLST_NEW_BEST;
    static const tText cLST_TAP;
    static const tText cLST_UPGRADE;
    static const tText cLST_NEW_ITEM_UNLOCKED;
    static const tText cLST_MAX;
    static const tText cLST_SHARE_OMG_I_JUST_SCORED;
    static const tText cLST_SHARE_GAME;
    static const tText cLST_SHARE_CAN_YOU_BEAT_MY_SCORE;
    static const tText cLST_POPUP_BTN_OK;
    static const tText cLST_POPUP_TITLE_PLEASE_WAIT;
    static const tText cLST_POPUP_MSG_CONNECTING_TO_THE_STORE;
    static const tText cLST_POPUP_MSG_PLEASE_WAIT;
    static const tText cLST_POPUP_TITLE_CONGRATULATIONS;
    static const tText cLST_POPUP_MSG_YOU_EARNED;
    static const tText cLST_POPUP_MSG_NEW_CUBE_UNLOCKED;
    static const tText cLST_POPUP_MSG_FAILED_TO_SHARE;
    static const tText cLST_POPUP_MSG_SCORE_SHARED;
    static const tText cLST_POPUP_MSG_FREE_ORBS;
    static const tText cLST_POPUP_TITLE_OOPS;
    static const tText cLST_POPUP_MSG_PLEASE_TRY_AGAIN_LATER;
    static const tText cLST_POPUP_TITLE_ERROR;
    static const tText cLST_POPUP_MSG_TRANSACTION_FAILED;
    static const tText cLST_POPUP_MSG_NO_INTERNET;
    static const tText cLST_POPUP_TITLE_ALERT;
    static const tText cLST_POPUP_MSG_TRANSACTIONS_HAVE_BEEN_RESTORED;
    static const tText cLST_FEEDBACK_PERFECT;
    static const tText cLST_FEEDBACK_GOOD;
    static const tText cLST_FEEDBACK_OK;
    static const tText cLST_POWER_BONUS;

    // The key's text in the game's language.
    static const char* mGet(const tText& aKey);
    // Every text key by name, in declared order (the language test screen shows them all).
    static const std::vector<std::pair<std::string_view, const tText*>>& mAllTexts();
    // The language index the setting "ui.language" asks for, by index or by code (in any case,
    // "_" for "-"); 0 when unset, and 0 with an error line when it names no language.
    static std::int32_t mChooseLanguage();
};
