/*
 * Feeds small settings texts through loading, checking against a list of known keys, and reading
 * with a default. Warnings are captured, so the tests pin how many there are as well as their
 * words. The same key list also produces the manual's text. Failed loads are checked for a message
 * that starts with the place, for leaving nothing behind, and for limits on nesting and size.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/settings.h"

namespace {

using eng::SettingType;

// Each entry gives the full dotted key, its kind and the manual's words. A last part in angle
// brackets stands for a whole family of names.
const eng::SettingKey kKnown[] = {{"platform.connected", SettingType::Bool, "whether there is a network"},
                                  {"platform.locale", SettingType::String, "the country and language"},
                                  {"ads.every", SettingType::Number, "runs between two ads"},
                                  {"store.sku.<name>", SettingType::String, "the store's id of <name>"}};

// Builds one table header of the given depth with a value in it: nested(3) is "[a.a.a]" and then
// "x = 1". The text is 2 * levels + 8 bytes long, which decides whether the depth limit or the
// size limit is met first.
std::string nested(int levels) {
    std::string s = "[";
    for (int i = 0; i < levels; ++i)
        s += i ? ".a" : "a";
    return s + "]\nx = 1\n";
}

TEST(Settings, ValuesOfEachKindReadBack) {
    eng::Settings s;
    std::string error;
    ASSERT_TRUE(
        s.loadString("[platform]\nconnected = false\nlocale = \"pt_BR\"\n[ads]\nevery = 2.5\n", error))
        << error;
    // Captures from here on, so both the check and the getters have to stay silent for values of
    // the right kind.
    eng::ScopedLogCapture log;
    s.checkKeys(kKnown);
    EXPECT_FALSE(s.getBool("platform.connected", true));
    EXPECT_EQ(s.getString("platform.locale", ""), "pt_BR");
    EXPECT_DOUBLE_EQ(s.getNumber("ads.every", 0), 2.5);
    EXPECT_TRUE(log->lines().empty());
}

TEST(Settings, UnknownKeysAndWrongKindsWarnOnceAndKeepTheDefault) {
    eng::Settings s;
    std::string error;
    ASSERT_TRUE(s.loadString(
        "[platform]\nconnected = \"yes\"\nlocale = 5\nconected = true\n[ads]\nevery = \"2\"\n", error))
        << error;
    eng::ScopedLogCapture log;
    s.checkKeys(kKnown);
    // Checking again must add no line, and neither may the getters below.
    s.checkKeys(kKnown);
    EXPECT_TRUE(s.getBool("platform.connected", true)) << "\"yes\" is not a boolean: the default holds";
    EXPECT_EQ(s.getString("platform.locale", "en"), "en");
    EXPECT_DOUBLE_EQ(s.getNumber("ads.every", 3), 3);
    // Four settings are wrong, one line each: two checks and three reads have not repeated any.
    ASSERT_EQ(log->lines().size(), 4u);
    EXPECT_TRUE(
        log->contains("WARNING: setting platform.connected should be true or false; the default is kept"));
    EXPECT_TRUE(log->contains("WARNING: setting platform.locale should be a text in quotes"));
    EXPECT_FALSE(log->contains("yes")) << "values are never logged: a key may hold a secret";
    EXPECT_TRUE(log->contains("WARNING: setting platform.conected is not one the game reads"));
    EXPECT_TRUE(log->contains("WARNING: setting ads.every should be a number"));
}

TEST(Settings, AFamilyKeyTakesEveryNameBelowItsPrefix) {
    eng::Settings s;
    std::string error;
    ASSERT_TRUE(
        s.loadString("[store]\nsku.coins = \"c1\"\nsku.big_pack = \"b\"\nsku.bad = 3\nskus = \"x\"\n", error))
        << error;
    eng::Settings bare;
    // The bare prefix, with no name after it, is not a member of the family.
    ASSERT_TRUE(bare.loadString("store.sku = \"y\"\n", error)) << error;
    eng::ScopedLogCapture log;
    s.checkKeys(kKnown);
    bare.checkKeys(kKnown);
    EXPECT_EQ(s.getString("store.sku.coins", ""), "c1");
    EXPECT_EQ(s.getString("store.sku.big_pack", ""), "b");
    // The check drops a value of the wrong kind, so afterwards the key counts as not set.
    EXPECT_FALSE(s.has("store.sku.bad"));
    ASSERT_EQ(log->lines().size(), 3u);
    EXPECT_TRUE(log->contains("WARNING: setting store.sku.bad should be a text in quotes"));
    // It begins with the same letters as the family, but the prefix ends in a dot, so it does not
    // belong.
    EXPECT_TRUE(log->contains("WARNING: setting store.skus is not one the game reads"));
    EXPECT_TRUE(log->contains("WARNING: setting store.sku is not one the game reads"));
}

TEST(Settings, TheManualListsEachKeyUnderItsTableWithItsKindAndWhatItDoes) {
    const std::string text = eng::describeSettings(kKnown);
    // The columns are as wide as the longest entry of the whole list, not of one table:
    // "connected" is padded to the ten letters of "sku.<name>" two tables further on. The key
    // splits at its first dot, which leaves "sku.<name>" under [store].
    for (const char* line : {"    [platform]\n", "      connected   true|false  whether there is a network\n",
                             "      locale      text        the country and language\n", "    [ads]\n",
                             "      every       number      runs between two ads\n", "    [store]\n",
                             "      sku.<name>  text        the store's id of <name>\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // Tables follow the order of the key list, not the alphabet, which would put [ads] first.
    EXPECT_LT(text.find("[platform]"), text.find("[ads]"));
    EXPECT_LT(text.find("[ads]"), text.find("[store]"));
}

// No check runs first here, so the getter itself meets the wrong kind. It returns whatever default
// it is given, true and then false, and only the first call logs.
TEST(Settings, AGetterOfTheWrongKindWarnsOnce) {
    eng::Settings s;
    std::string error;
    ASSERT_TRUE(s.loadString("connected = \"yes\"\n", error));
    eng::ScopedLogCapture log;
    EXPECT_TRUE(s.getBool("connected", true));
    EXPECT_FALSE(s.getBool("connected", false));
    EXPECT_EQ(log->lines().size(), 1u);
}

TEST(Settings, ParseErrorsNameTheLineAndColumn) {
    // The unclosed array is noticed somewhere after it starts, so that case asks only for a line,
    // not which one.
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"a = 1\nb = \n", "line 2, column"},
        {"[x]\ny = [1, 2\n", "line "},
        {"ok = true\n  z == 3\n", "line 2, column"},
    };
    for (const Case& c : cases) {
        eng::Settings s;
        std::string error;
        EXPECT_FALSE(s.loadString(c.text, error)) << c.text;
        // rfind with position 0 matches only at the start, so the message has to open with the
        // place.
        EXPECT_EQ(error.rfind(c.says, 0), 0u) << error;
        // In the first text "a = 1" is well formed and stands before the error, yet it must not be
        // kept.
        EXPECT_FALSE(s.has("a")) << "nothing is taken from a file that fails";
    }
}

TEST(Settings, DeepTablesAreAnErrorNotACrash) {
    eng::Settings s;
    std::string error;
    // The limit itself still loads; one level more is the first to fail.
    EXPECT_TRUE(s.loadString(nested(eng::Settings::kMaxDepth), error)) << error;
    EXPECT_FALSE(s.loadString(nested(eng::Settings::kMaxDepth + 1), error));
    EXPECT_NE(error.find("nest deeper than 16 levels"), std::string::npos) << error;
    EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
    // As deep as the largest file allowed holds.
    EXPECT_FALSE(s.loadString(nested(7000), error));
    // 7000 levels make 14008 bytes, under the size limit of 16384, so it is the depth check that
    // must stop this one.
    EXPECT_NE(error.find("nest deeper"), std::string::npos) << error;
    // The 52 KB file of 26,000 levels is refused by its size before it is parsed.
    EXPECT_FALSE(s.loadString(nested(26000), error));
    EXPECT_NE(error.find("more than the 16384"), std::string::npos) << error;
}

} // namespace
