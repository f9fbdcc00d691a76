/*
 * Holds a constant table of settings keys and hands it out as a read-only span, so that code
 * elsewhere can list the keys without reading any setting. A row gives the key, its value type and
 * a help text; the Number rows add two figures that the other rows leave out.
 */
#include "boot/clSettingKeys.h"

namespace {
using T = eng::SettingType;
// The defaults named in the help texts are only words: the code that reads a setting supplies the
// real one, as clFPS::start does with false for "dev.fps". Change both together. The adjacent
// literals of "ui.language" join into one string, so the spaces at their ends matter.
constexpr eng::SettingKey cKEYS[] = {
    {"platform.sdk_level", T::Number, "an emulated Android phone's SDK level (default 33)", 1, 100},
    {"store.package_id", T::String, "the store page the rate button opens (default \"com.tollimere.game\")"},
    {"store.sku.<name>", T::String, "the store's product id of the game's product <name> (default: <name>)"},
    {"news.server", T::String, "the news server, such as \"http://127.0.0.1:8080\" (empty: no news feed)"},
    {"ads.network", T::String, "\"local\" or \"none\" (default: local on an emulated phone in a window)"},
    {"ads.app_key", T::String, "the ad network's application key: 48 lowercase hexadecimal characters"},
    {"ads.consent_zone", T::String, "\"auto\" (by country), \"gdpr\", \"ccpa\" or \"none\""},
    {"ads.consent_update_error", T::Number,
     "the local consent server fails its update with this error (-1: it answers)", -2, 3},
    {"ads.consent_form_error", T::Bool, "the local consent form fails to show"},
    {"ads.tracking", T::String,
     "an emulated iPhone's tracking answer: \"authorized\", \"denied\", \"restricted\""},
    {"ads.privacy_policy_url", T::String, "the page the options screen's privacy button opens"},
    {"ui.language", T::String,
     "the language by code or index: en 0, pt 1, pt-BR 2, es 3, fr 4, de 5, it 6, ru 7, ja 8, zh-Hans 9, "
     "zh-Hant 10 "
     "(default: en)"},
    {"social.url", T::String, "the social page the like button opens on Android"},
    {"services.android_leaderboard_id", T::String, "the leaderboard of the Android game services"},
    {"services.ios_leaderboard_id", T::String, "the leaderboard of the iPhone game services"},
    {"dev.fps", T::Bool, "show the frame time in the upper left (F3 toggles it)"},
    {"dev.string_sheet", T::Bool, "show a page with every text of the string table in the game's language"},
    {"dev.store_screenshots", T::Bool, "the key A writes the screen at three times its size"},
};
} // namespace

// The span points at the static table and copies nothing, so it stays valid for the whole run.
std::span<const eng::SettingKey> clSettingKeys::mKeys() {
    return cKEYS;
}
