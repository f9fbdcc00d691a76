#pragma once
// The Android side of the native bridge: connectivity, the device locale, store and leaderboard
// identifiers, the maker's social page and sharing a screenshot. Off Android every operation
// gives its fixed answer; on the (emulated) Android phone the answers come from the device layer
// and the settings.
#include <cstdint>
#include <string>
#include <vector>

class clAndroidTools {
public:
    // A captured frame: RGBA, rows from the top.
    struct stScreenTexture {
        int pWidth = 0;
        int pHeight = 0;
        std::vector<std::uint8_t> pPixels;
    };

    static constexpr const char* cNOT_ON_ANDROID = "Not on Android Platform when requesting locale";

    static bool mIsConnected();
    static std::string mGetAndroidLocaleLanguageCode();
    // ISO 3166-1 alpha-2, upper case ("DE").
    static std::string mGetAndroidLocaleCountryCode();
    static std::string mGetProductSKU(const std::string& theSku);
    static std::string mGetGoogleLeaderboardID();
    static void mCallFacebook();
    static int mGetSDKLevel();

    // The last drawn frame; false where nothing was drawn (headless).
    static bool mCaptureScreen(stScreenTexture& aTexture);
    // Writes the frame as a PNG named by the local date and time in the save folder (replacing a
    // file of the same name), then hands it to the phone's share sheet; a desktop stops after
    // the file. The path written, or empty when it could not be written.
    static std::string ShareScreenshot(const stScreenTexture& screenTexture, const std::string& messageTxt,
                                       const std::string& subjectTxt);
    // "yyyy-MM-dd-HHmmss.png" of a moment in local time.
    static std::string mShareFileName(std::int64_t aUnixSeconds);
};
