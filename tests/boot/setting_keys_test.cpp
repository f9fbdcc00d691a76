/*
 * Holds the engine's and the game's tables of setting keys against each other and against the
 * manual's text, so a key that is repeated, undescribed or left out of the manual fails here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "boot/clGameManual.h"
#include "boot/clSettingKeys.h"
#include "engine/app/setting_keys.h"

namespace {

// Each key is declared once, in the engine's table or the game's, and the manual lists it.
TEST(SettingKeys, EachKeyIsDeclaredOnceWithWhatItDoesAndTheManualListsIt) {
    const std::string manual = clGameManual::mText();
    std::set<std::string_view> seen;
    for (auto keys : {eng::engineSettingKeys(), clSettingKeys::mKeys()}) {
        for (const eng::SettingKey& k : keys) {
            EXPECT_TRUE(seen.insert(k.key).second) << k.key << " is declared twice";
            EXPECT_FALSE(k.what.empty()) << k.key;
            // Drops the group: platform.locale becomes locale. Without a dot, npos + 1 wraps to 0
            // and the whole key is kept.
            const std::string_view leaf = k.key.substr(k.key.find('.') + 1);
            EXPECT_NE(manual.find(std::string(leaf) + " "), std::string::npos) << k.key;
            EXPECT_NE(manual.find(k.what), std::string::npos) << k.key;
        }
    }
    EXPECT_TRUE(seen.count("store.sku.<name>")) << "the store's product ids are a family of keys";
}

} // namespace
