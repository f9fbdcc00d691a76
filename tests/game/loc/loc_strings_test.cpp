// The string table: every key in eleven languages with its pattern of empty entries, the texts
// the game reads, the scale tables, and choosing a language index for trying the translations.
#include <gtest/gtest.h>

#include <map>

#include "boot/clGame.h"
#include "engine/app/platform.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/render/font.h"
#include "loc/clLocStrings.h"
#include "shared/clGameData.h"

namespace {

using L = clLocStrings;

// x: a text, .: empty. Languages EN PT BR ES FR DE IT RU JP CN_S CN_T.
constexpr const char* cALL = "xxxxxxxxxxx";
// Position in the string is the language index, so this stands for texts at 0 to 4 (EN to FR) and
// empty entries at 5 to 10 (DE to CN_T).
constexpr const char* cEN_TO_FR = "xxxxx......";
// Holds the exceptions: a key that is not listed is expected to have a text in all eleven
// languages. A new key with an empty entry therefore needs a line here, or the first test fails
// for it.
const std::map<std::string_view, const char*> cPATTERNS{
    {"cLST_SUB_GAME_OVER_TITLE", cEN_TO_FR},
    {"cLST_SUB_GAME_OVER_FREE", cEN_TO_FR},
    {"cLST_SUB_GAME_OVER_DESC_SCORE", cEN_TO_FR},
    {"cLST_SUB_GAME_OVER_DESC_BEST", cEN_TO_FR},
    {"cLST_SUB_GAME_OVER_DESC_SHARE", cEN_TO_FR},
    {"cLST_SUB_GAME_OVER_DESC_NEW_BEST", cEN_TO_FR},
    {"cLST_SUB_GAME_OVER_TAP_TO_RESTART", cEN_TO_FR},
    {"cLST_SUB_MAIN_TAP_TO_PLAY", cEN_TO_FR},
    {"cLST_CURRENCY_PREFIX", "........x.."},
    {"cLST_CURRENCY_SUFFIX", "xxxxxxxx.xx"},
    {"cLST_YOU_EARNED_T", "xxxxx.xxxxx"},
    {"cLST_THIS_RUN", "xxxx.x..x.."},
    {"cLST_YOU_EARNED_W", "xxxxx.xxxxx"},
    {"cLST_WHILE_OFFLINE", "xxxxxx..x.."},
    {"cLST_REACH", "xxxxxxxx.xx"},
    {"cLST_THROW", "xxxxxxxx.xx"},
    {"cLST_UPGRADE_FOR", "xxxxxxxx.xx"},
    {"cLST_UPGRADE_FOR_SUFFIX", "........x.x"},
    {"cLST_PER_HOUR", "xxxxxxxxx.."},
    {"cLST_SHARE_OMG_I_JUST_SCORED", cEN_TO_FR},
    {"cLST_SHARE_GAME", cEN_TO_FR},
    {"cLST_SHARE_CAN_YOU_BEAT_MY_SCORE", cEN_TO_FR},
    {"cLST_POPUP_TITLE_CONGRATULATIONS", cEN_TO_FR},
    {"cLST_POPUP_MSG_YOU_EARNED", cEN_TO_FR},
    {"cLST_POPUP_MSG_NEW_CUBE_UNLOCKED", cEN_TO_FR},
    {"cLST_POPUP_MSG_FAILED_TO_SHARE", cEN_TO_FR},
    {"cLST_POPUP_MSG_SCORE_SHARED", cEN_TO_FR},
    {"cLST_POPUP_MSG_FREE_ORBS", cEN_TO_FR},
    {"cLST_POPUP_TITLE_ALERT", cEN_TO_FR},
};

TEST(LocStrings, SixtyFourKeysInElevenLanguagesWithTheirEmptyEntries) {
    const auto& all = L::mAllTexts();
    // An assertion that stops the test, because front() and back() below have no meaning on an
    // empty list. Adding or removing a key means changing this number.
    ASSERT_EQ(all.size(), 64u);
    EXPECT_EQ(all.front().first, "cLST_COUNTRY");
    EXPECT_EQ(all.back().first, "cLST_POWER_BONUS");
    for (const auto& [name, key] : all) {
        auto it = cPATTERNS.find(name);
        const std::string want = it == cPATTERNS.end() ? cALL : it->second;
        std::string got;
        // A null pointer and an empty text both count as a dot. The pointer is tested first, so a
        // null is not read through.
        for (const char* t : *key)
            got += (t && *t) ? 'x' : '.';
        // Comparing the built string as a whole shows the language at fault by its place: a
        // difference at position 5 is DE.
        EXPECT_EQ(got, want) << name;
    }
}

TEST(LocStrings, TheTextsTheGameReads) {
    // These are the texts stored in the table, not the codes the setting accepts: "jp" stands
    // here, while the setting test below takes "ja" and refuses "jp".
    const L::tText codes{"en", "pt", "br", "es", "fr", "de", "it", "ru", "jp", "cn_s", "cn_t"};
    const L::tText error{"error",  "erro",   "erro",   "erro",   "erreur",  "fehler",
                         "errore", "ошибка", "エラー", "出错了", "發生錯誤"};
    const L::tText noInternet{"no internet?",
                              "sem internet?",
                              "sem internet?",
                              "¿no hay conexión\na Internet?",
                              "pas d'Internet ?",
                              "kein Internet?",
                              "internet assente?",
                              "нет интернета?",
                              "インターネットが\nありませんか？",
                              "无网络？",
                              "無網路連線？"};
    for (int i = 0; i < L::cLANGUAGE_COUNT; ++i) {
        const auto u = static_cast<std::size_t>(i);
        EXPECT_STREQ(L::cLST_COUNTRY[u], codes[u]);
        EXPECT_STREQ(L::cLST_POPUP_TITLE_ERROR[u], error[u]);
        EXPECT_STREQ(L::cLST_POPUP_MSG_NO_INTERNET[u], noInternet[u]);
        EXPECT_STREQ(L::cLST_POPUP_BTN_OK[u], "OK");
    }
    EXPECT_STREQ(L::cLST_TO_UNLOCK_A_NEW_ITEM[L::cLANGUAGE_IDX_DE],
                 "m, um einen neuen Gegenstand freizuschalten");
    EXPECT_STREQ(L::cLST_SUB_SHOP_BTN_NO_ADS[L::cLANGUAGE_IDX_EN], "no\nads");

    // mGet is given a key but no language; it takes the language from this global index, which
    // therefore has to be set before the calls.
    clGameData::pLocalization.pLanguageIdx = 0;
    EXPECT_STREQ(L::mGet(L::cLST_POPUP_TITLE_ERROR), "error");
    EXPECT_STREQ(L::mGet(L::cLST_SUB_GAME_OVER_TITLE), "GAME OVER");
    clGameData::pLocalization.pLanguageIdx = L::cLANGUAGE_IDX_DE;
    // An empty entry comes back as it is. There is no fall back to the English text, so the caller
    // has to expect "".
    EXPECT_STREQ(L::mGet(L::cLST_SUB_GAME_OVER_TITLE), "");
    EXPECT_STREQ(L::mGet(L::cLST_POPUP_MSG_NO_INTERNET), "kein Internet?");
    // The index is global and outlives the test, so it goes back to English for whatever runs
    // next.
    clGameData::pLocalization.pLanguageIdx = 0;
}

TEST(LocStrings, ScaleTables) {
    EXPECT_EQ(L::cLST_SUB_SHOP_NO_ADS_TEXT_SCALE[L::cLANGUAGE_IDX_FR], eng::Vec2(0.045f, 0.045f));
    EXPECT_EQ(L::cLST_SUB_SHOP_NO_ADS_TEXT_SCALE[L::cLANGUAGE_IDX_JP], eng::Vec2(0.05f, 0.05f));
    EXPECT_EQ(L::cLST_SUB_GAME_OVER_DESC_SHARE_SCALE[L::cLANGUAGE_IDX_BR], eng::Vec2(0.075f, 0.075f));
    EXPECT_EQ(L::cLST_SUB_GAME_OVER_DESC_SHARE_SCALE[L::cLANGUAGE_IDX_DE], eng::Vec2(0.1f, 0.1f));
    // The two components may differ: ES is 0.043 by 0.06, while FR has 0.043 for both.
    EXPECT_EQ(L::cLST_SUB_GAME_OVER_DESC_NEW_BEST_SCALE[L::cLANGUAGE_IDX_ES], eng::Vec2(0.043f, 0.06f));
    EXPECT_EQ(L::cLST_SUB_GAME_OVER_DESC_NEW_BEST_SCALE[L::cLANGUAGE_IDX_FR], eng::Vec2(0.043f, 0.043f));
    EXPECT_EQ(L::cLST_SUB_GAME_OVER_DESC_BEST_SCALE[L::cLANGUAGE_IDX_PT], eng::Vec2(0.05f, 0.05f));
    EXPECT_EQ(L::cLST_SUB_GAME_OVER_DESC_BEST_SCALE[L::cLANGUAGE_IDX_CN_T], eng::Vec2(0.06f, 0.06f));
}

TEST(LocStrings, TheLanguageSettingChoosesByIndexOrCodeOrFallsBackToEnglish) {
    // A null value leaves the setting unset. Indices run from 0 to 10, so "10" is taken, while
    // "11" and "-1" give 0 with an error. Codes match in either case and with a hyphen or an
    // underscore ("JA", "pt-BR", "pt_br"). No near match is made: "zh" without its script and "ru
    // " with a trailing blank are errors.
    const struct {
        const char* value;
        int want;
        bool error;
    } cases[] = {{nullptr, 0, false}, {"5", 5, false},     {"10", 10, false},   {"0", 0, false},
                 {"11", 0, true},     {"-1", 0, true},     {"3.5", 0, true},    {"", 0, true},
                 {"de", 5, false},    {"ru", 7, false},    {"ja", 8, false},    {"JA", 8, false},
                 {"en", 0, false},    {"pt-BR", 2, false}, {"pt_br", 2, false}, {"zh-Hant", 10, false},
                 {"jp", 0, true},     {"zh", 0, true},     {"ru ", 0, true}};
    for (const auto& c : cases) {
        // A new context for each case keeps the setting of one case out of the next.
        eng::Context ctx;
        // Unset and empty are different inputs: unset gives English silently, "" gives English
        // with an error.
        if (c.value) ctx.settings().set("ui.language", c.value);
        eng::ScopedLogCapture log;
        clGameData::mInitiate();
        EXPECT_EQ(clGameData::pLocalization.pLanguageIdx, c.want) << (c.value ? c.value : "unset");
        // An error is exactly two log lines, the first starting with the setting's name; rfind
        // from position 0 is a test for the beginning. The size is checked first, so an empty log
        // is not indexed.
        const bool error = log->lines().size() == 2 && log->lines()[0].rfind("ERROR: ui.language", 0) == 0;
        EXPECT_EQ(error, c.error) << (c.value ? c.value : "unset");
    }
    clGameData::pLocalization.pLanguageIdx = 0;
}

TEST(LocStrings, TheShippedFontsHaveEveryCharacterOfEveryLanguage) {
    eng::Platform::setIdentity(clGame::mIdentity());
    eng::Font& font = eng::Font::defaultFont();
    ASSERT_TRUE(font.ok());
    int checked = 0;
    for (const auto& [name, key] : L::mAllTexts())
        for (int lang = 0; lang < L::cLANGUAGE_COUNT; ++lang) {
            // Building the view measures the text up to its terminator, so the entry must not be
            // null. An empty one simply gives the inner loop nothing to do.
            const std::string_view t = (*key)[static_cast<std::size_t>(lang)];
            // The loop has no step of its own: nextCodePoint moves i past the bytes it used, for
            // example two for a Cyrillic letter and three for a kana.
            for (std::size_t i = 0; i < t.size();) {
                const char32_t c = eng::nextCodePoint(t, i);
                // A line break is layout and needs no glyph, so it is neither looked up nor
                // counted.
                if (c == U'\n') continue;
                EXPECT_NE(font.glyph(c), nullptr)
                    << name << " language " << lang << " U+" << std::hex << static_cast<unsigned>(c);
                ++checked;
            }
        }
    // Guards against passing on nothing: with empty tables the loops would find no fault because
    // they would look at no character.
    EXPECT_GT(checked, 5000);
}

} // namespace
