// libFuzzer target: any text given as the settings file loads or fails with a message naming
// where, and whatever loads reads back through every getter without harm.
#include "engine/core/settings.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize) {
    const std::string_view text(reinterpret_cast<const char*>(aData), aSize);
    eng::Settings s;
    std::string error;
    if (!s.loadString(text, error)) {
        if (error.empty()) __builtin_trap();
        if (s.has("platform.device")) __builtin_trap(); // nothing is taken from a file that fails
        return 0;
    }
    static const eng::SettingKey known[] = {{"platform.device", eng::SettingType::String, "the device"},
                                            {"platform.connected", eng::SettingType::Bool, "a network"},
                                            {"ads.every", eng::SettingType::Number, "runs between ads"},
                                            {"store.sku.<name>", eng::SettingType::String, "a product"}};
    (void)s.getBool("a", true);
    (void)s.getNumber("a.b", 0);
    s.checkKeys(known);
    (void)s.getString("platform.device", "desktop");
    (void)s.getBool("platform.connected", true);
    (void)s.getNumber("ads.every", 1);
    return 0;
}
