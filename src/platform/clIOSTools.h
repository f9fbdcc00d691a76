#pragma once
// The iPhone's side of the native bridge. The Android game gets its fixed answers; an emulated
// iPhone gets what the device layer knows (network, locale), and haptic impacts reach the
// device layer everywhere but on Android.
#include <string>

class clIOSTools {
public:
    enum class ImpactFeedback { Light = 0, Midium = 1, Heavy = 2 };

    static bool mGetNetworkAvailability();
    static std::string mGetCountryCode();
    static std::string mGetLanguageCode();
    static int mGetFreeMemory() { return 0; }
    static void mGetProductSKU(const std::string& aProduct, std::string& aSKU) { (void)aProduct, (void)aSKU; }
    static std::string mGetProductSKU(const std::string& aProduct) { return (void)aProduct, std::string(); }
    static std::string mGetGameCenterID(const std::string& aID) { return (void)aID, std::string(); }
    static void mCallFacebook() {}
    static void mAddNotification(const std::string& aTitle, const std::string& aBody,
                                 const std::string& aCancelLabel, const std::string& aFirstLabel,
                                 const std::string& aSecondLabel);
    static void mShareMedia(const std::string& text, const std::string& theUrl) { (void)text, (void)theUrl; }
    static void mInAppRateSystem() {}
    static void Impact(ImpactFeedback feedback);
};
