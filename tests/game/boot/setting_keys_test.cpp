/*
 * Checks the tables of setting keys that the engine and the game declare, against the manual's
 * text and against settings loaded from short TOML strings. The first test looks for duplicate and
 * undocumented keys. The second joins both tables, lets Settings::checkKeys report bad numbers,
 * and then confirms that the code reading the values gets the defaults.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "boot/clGameManual.h"
#include "boot/clSettingKeys.h"
#include "engine/app/setting_keys.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/net/download.h"

namespace {

// Each key is declared once, in the engine's table or the game's, and the manual lists it.
TEST(SettingKeys, EachKeyIsDeclaredOnceWithWhatItDoesAndTheManualListsIt) {
    const std::string manual = clGameManual::mText();
    std::set<std::string_view> seen;
    for (auto keys : {eng::engineSettingKeys(), clSettingKeys::mKeys()}) {
        for (const eng::SettingKey& k : keys) {
            // insert reports false for a key that is already there, within one table or across the
            // two. The set holds views, so the key text has to outlive the loop over the tables.
            EXPECT_TRUE(seen.insert(k.key).second) << k.key << " is declared twice";
            EXPECT_FALSE(k.what.empty()) << k.key;
            // The manual is searched for the name after the first dot: net.timeout is looked up as
            // timeout, and store.sku.<name> as sku.<name>. A key without a dot is used whole,
            // since npos + 1 is 0.
            const std::string_view leaf = k.key.substr(k.key.find('.') + 1);
            EXPECT_NE(manual.find(std::string(leaf) + " "), std::string::npos) << k.key;
            EXPECT_NE(manual.find(k.what), std::string::npos) << k.key;
        }
    }
    EXPECT_TRUE(seen.count("store.sku.<name>")) << "the store's product ids are a family of keys";
}

// Every number has a range; a value outside it (or none at all: infinity, NaN) is named with
// the range and the default holds, so no reader casts an endless or negative count.
TEST(SettingKeys, NumbersOutsideTheirRangeWarnAndTheDefaultHolds) {
    std::vector<eng::SettingKey> known;
    for (auto keys : {eng::engineSettingKeys(), clSettingKeys::mKeys()})
        for (const eng::SettingKey& k : keys) {
            // Both tables go into one list, because checkKeys has to know every key it may meet.
            known.push_back(k);
            if (k.type == eng::SettingType::Number) {
                EXPECT_TRUE(k.ranged() && k.low < k.high) << k.key;
            }
        }
    // The rows cover infinity, NaN, a huge number and values below the minimum. Each text names
    // the key with its own range, so a changed range in the table has to be changed here too.
    const struct {
        const char* toml;
        const char* says;
    } cases[] = {
        {"[net]\ntimeout = inf", "setting net.timeout should be a number from 0.1 to 3600"},
        {"[net]\ntimeout = 1e30", "setting net.timeout should be a number from 0.1 to 3600"},
        {"[net]\nconnect_timeout = nan", "setting net.connect_timeout should be a number from 0.1 to 300"},
        {"[net]\nmax_bytes = 1e30", "setting net.max_bytes should be a number from 1 to 1073741824"},
        {"[net]\nmax_redirects = -5", "setting net.max_redirects should be a number from 0 to 20"},
        {"[ads]\nclose_delay = inf", "setting ads.close_delay should be a number from 0 to 30"},
        {"[ads]\nfill = -0.5", "setting ads.fill should be a number from 0 to 1"},
        {"[platform]\nsdk_level = -inf", "setting platform.sdk_level should be a number from 1 to 100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toml);
        eng::Settings s;
        std::string error;
        // inf and nan are valid TOML numbers, so loading succeeds and it is the range check that
        // has to refuse them.
        ASSERT_TRUE(s.loadString(c.toml, error)) << error;
        eng::ScopedLogCapture log;
        s.checkKeys(known);
        ASSERT_EQ(log->lines().size(), 1u);
        EXPECT_TRUE(log->contains(std::string("WARNING: ") + c.says + "; the default is kept"));
        // fallback is built without settings and so holds the defaults. All four limits are
        // compared in every case, which also shows that one bad value does not disturb the others.
        const eng::DownloadLimits limits = eng::DownloadLimits::fromSettings(s), fallback;
        EXPECT_EQ(limits.timeout, fallback.timeout);
        EXPECT_EQ(limits.connectTimeout, fallback.connectTimeout);
        EXPECT_EQ(limits.maxBytes, fallback.maxBytes);
        EXPECT_EQ(limits.maxRedirects, fallback.maxRedirects);
        // 3 is the default passed in by this call, so it comes back both when close_delay was
        // refused and when the case does not set it.
        EXPECT_EQ(s.getNumber("ads.close_delay", 3), 3);
    }
    eng::Settings s;
    std::string error;
    // The ends of a range belong to it: 3600 is the highest timeout and 0 the lowest redirect
    // count, and both are taken without a warning.
    ASSERT_TRUE(s.loadString("[net]\ntimeout = 3600\nmax_redirects = 0", error));
    eng::ScopedLogCapture log;
    s.checkKeys(known);
    EXPECT_TRUE(log->lines().empty());
    EXPECT_EQ(eng::DownloadLimits::fromSettings(s).timeout, 3600);
    EXPECT_EQ(eng::DownloadLimits::fromSettings(s).maxRedirects, 0);
}

} // namespace
