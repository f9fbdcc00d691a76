/*
 * Holds the engine's settings keys as one constant table and hands it out as a view. Each row
 * gives the key, its type and the text that explains it, and number rows add a lowest and a
 * highest value.
 */
#include "engine/app/setting_keys.h"

namespace eng {

namespace {
using T = SettingType;
// A new key needs only a row here. String and Bool rows leave out the two limits, which then keep
// SettingKey's own defaults. A default named in the text, such as 10 seconds to connect, is only
// words: the row has no field for it, so the text must be kept in step with the code that reads
// the key.
constexpr SettingKey kKeys[] = {
    {"platform.device", T::String,
     "\"desktop\", \"android\" or \"ios\" (emulate a phone: touch, phone-only paths), or \"web\""},
    {"platform.locale", T::String, "an emulated phone's country and language, such as \"pt_PT\""},
    {"platform.connected", T::Bool, "whether an emulated phone has a network"},
    {"store.web_address", T::String, "the store's web page a store link opens where no store app is"},
    {"services.player", T::String, "the player's name in the local game services (default: the user's)"},
    {"net.connect_timeout", T::Number, "seconds a download may take to connect (default 10)", 0.1, 300},
    {"net.timeout", T::Number, "seconds a download may take in all (default 60)", 0.1, 3600},
    {"net.max_bytes", T::Number, "the largest download taken, in bytes (default 64 MiB)", 1, 1073741824},
    {"net.max_redirects", T::Number, "redirects a download follows (default 5)", 0, 20},
    {"ads.fill", T::Number, "the local ad network: share of loads that fill, 0 to 1", 0, 1},
    {"ads.load_delay", T::Number, "the local ad network: seconds a load takes", 0, 60},
    {"ads.retry_delay", T::Number, "the local ad network: seconds before a failed load is tried again", 0.1,
     3600},
    {"ads.expire_after", T::Number, "the local ad network: seconds a loaded ad stays valid", 0.1, 86400},
    {"ads.fail_next", T::Number, "the local ad network: the next loads that fail", 0, 1000},
    {"ads.show_fail_next", T::Number, "the local ad network: the next shows that fail", 0, 1000},
    {"ads.close_delay", T::Number, "the local ad network: seconds before an interstitial can be closed", 0,
     30},
    {"ads.video_length", T::Number, "the local ad network: seconds a rewarded video plays", 0.1, 120},
    {"ads.seed", T::Number, "the local ad network: seed of its fill draws", 0, 4294967295},
    {"render.antialias", T::Number,
     "samples per pixel that smooth the 3D edges: 0 or 1 off, 2 or 4 multisampling", 0, 4},
};
} // namespace

std::span<const SettingKey> engineSettingKeys() {
    // The span owns nothing; it stays valid for the whole program because the table has static
    // storage, and its length follows the rows.
    return kKeys;
}

} // namespace eng
