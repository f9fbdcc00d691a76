// The bridge's answers as the game sees them: the trace key "device", and the locale that the
// start-up detection reads through the bridge.
#include <nlohmann/json.hpp>

#include "engine/app/platform.h"
#include "engine/core/trace.h"
#include "engine/device/device.h"
#include "platform/clAndroidTools.h"
#include "platform/clPlatformTypes.h"
#include "shared/clGameData.h"

namespace {

void mReadLocale(std::string& aCountry, std::string& aLanguage) {
    aCountry = clAndroidTools::mGetAndroidLocaleCountryCode();
    aLanguage = clAndroidTools::mGetAndroidLocaleLanguageCode();
}

} // namespace

void clPlatformTypes::mPlatformTrace() {
    clGameData::pLocaleReader = &mReadLocale;
    eng::Trace::add("device", [](eng::JsonWriter& w) {
        const auto& l = clGameData::pLocalization;
        w.beginObject()
            .field("connected", eng::Device::connected())
            .field("country", l.pCountry)
            .field("europe", l.pEurope)
            .field("language", l.pLanguage)
            .field("platform", eng::Device::kindName(eng::Platform::device()))
            .endObject();
        return true;
    });
}
