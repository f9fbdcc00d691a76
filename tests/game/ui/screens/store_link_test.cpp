/*
 * Checks which texts pass as a store package id, and that a setting that does not pass is reported
 * in the log and replaced by the built-in id.
 */
#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "ui/screens/clSubMain.h"

namespace {

TEST(StoreLink, ThePackageIdFromTheSettingsIsCheckedFirst) {
    // An id needs at least two parts joined by single dots. A digit may stand inside a part, as in
    // "Game_2", but not begin one, as in "2game".
    const std::pair<const char*, bool> cases[] = {
        {"com.tollimere.game", true}, {"com.maker.Game_2", true}, {"a.b", true},        {"game", false},
        {"com..game", false},         {".com.game", false},       {"com.game.", false}, {"com.2game", false},
        {"com.game&x=1", false},      {"com.game/../x", false},   {"com.ga me", false}, {"", false},
    };
    for (auto [id, ok] : cases)
        EXPECT_EQ(clSubMain::mIsPackageId(id), ok) << id;

    eng::Context ctx{1};
    ctx.settings().set("store.package_id", "com.x&referrer=evil");
    eng::ScopedLogCapture log;
    EXPECT_EQ(clSubMain::mStorePackageId(), "com.tollimere.game");
    EXPECT_TRUE(
        log->contains("WARNING: setting store.package_id \"com.x&referrer=evil\" is not a package id"));
    ctx.settings().set("store.package_id", "com.maker.other");
    EXPECT_EQ(clSubMain::mStorePackageId(), "com.maker.other");
}

} // namespace
