/*
 * Answers platform questions from the device layer and the settings, and turns a captured frame
 * into a file to share. The queries test for Android first and return a fixed value elsewhere, so
 * callers must know that value. For sharing, mCaptureScreen fills an stScreenTexture, then
 * ShareScreenshot names it with mShareFileName and writes it; neither step needs Android.
 */
#include "platform/clAndroidTools.h"

#include <chrono>
#include <ctime>

#include "engine/app/platform.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "util/clDeviceInfo.h"

// Off Android this is false even with a working network, unlike
// clIOSTools::mGetNetworkAvailability, which gives true off its own platform.
bool clAndroidTools::mIsConnected() {
    return eng::Platform::isAndroid() && eng::Device::connected();
}

// Off Android the result is a sentence, not a code, and mReadLocale in clPlatformTrace.cpp hands
// it on unchanged.
std::string clAndroidTools::mGetAndroidLocaleLanguageCode() {
    return eng::Platform::isAndroid() ? eng::Device::locale().language : cNOT_ON_ANDROID;
}

std::string clAndroidTools::mGetAndroidLocaleCountryCode() {
    return eng::Platform::isAndroid() ? eng::Device::locale().country : cNOT_ON_ANDROID;
}

std::string clAndroidTools::mGetProductSKU(const std::string& theSku) {
    if (!eng::Platform::isAndroid()) return "";
    // The argument doubles as the fallback: "gems" looks up store.sku.gems and, with no such
    // setting, comes back as "gems".
    return eng::settings().getString("store.sku." + theSku, theSku);
}

std::string clAndroidTools::mGetGoogleLeaderboardID() {
    return eng::Platform::isAndroid() ? eng::settings().getString("services.android_leaderboard_id", "") : "";
}

void clAndroidTools::mCallFacebook() {
    if (!eng::Platform::isAndroid()) return;
    const std::string url = eng::settings().getString("social.url", "");
    if (url.empty())
        eng::logLine("WARNING: no social page to open (social.url)");
    else
        eng::Platform::openUrl(url);
}

int clAndroidTools::mGetSDKLevel() {
    return eng::Platform::isAndroid() ? static_cast<int>(eng::settings().getNumber("platform.sdk_level", 33))
                                      : 0;
}

bool clAndroidTools::mCaptureScreen(stScreenTexture& aTexture) {
    return eng::ctx().service<eng::RenderSystem>().backend().readPixels(aTexture.pWidth, aTexture.pHeight,
                                                                        aTexture.pPixels);
}

std::string clAndroidTools::mShareFileName(std::int64_t aUnixSeconds) {
    const std::time_t t = static_cast<std::time_t>(aUnixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    // A four-digit year gives 21 characters and the terminator, 22 of the 32 bytes.
    char name[32];
    std::strftime(name, sizeof name, "%Y-%m-%d-%H%M%S.png", &local);
    return name;
}

std::string clAndroidTools::ShareScreenshot(const stScreenTexture& screenTexture,
                                            const std::string& messageTxt, const std::string& subjectTxt) {
    // The clock is cut to whole seconds, so two shots within one second get the same name and the
    // later replaces the earlier.
    const auto now = std::chrono::system_clock::now();
    const std::string path =
        clDeviceInfo::mGetApplicationSavePath() +
        mShareFileName(std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count());
    std::string error;
    if (!eng::writePng(path, screenTexture.pWidth, screenTexture.pHeight, screenTexture.pPixels, error)) {
        eng::logLine("clAndroidTools::ShareScreenshot -> Exception: " + error);
        return "";
    }
    if (!eng::Platform::isAndroid()) {
        eng::logLine("Screenshot written for sharing: " + path);
        return path;
    }
    // The emulated phone's share sheet is the log: what would go to the share intent.
    eng::logLine("Share image/jpeg " + path + " subject \"" + subjectTxt + "\" text \"" + messageTxt + "\"");
    return path;
}
