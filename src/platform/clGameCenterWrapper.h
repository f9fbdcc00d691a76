#pragma once
// What the game calls for its leaderboard: after a Google Play sign-in on Android it posts the
// best score to the game's board. No step of this game signs in, so nothing is posted, and the
// leaderboard buttons open nothing.
#include <string>

class clGameCenterWrapper {
public:
    static constexpr bool cENABLED = true;
    static constexpr int GOOGLE_ACTION_NONE = -1;
    static constexpr int GOOGLE_ACTION_LEADERBOARD_SHOW = 0;
    static constexpr int GOOGLE_ACTION_LEADERBOARD_POST_SCORE = 1;

    static bool isGooglePlaySignedIn;
    // The boards' identifiers: settings "services.android_leaderboard_id" and
    // "services.ios_leaderboard_id".
    static std::string cANDROID_LEADERBOARD_ID();
    static std::string cIOS_LEADERBOARD_ID();

    int googlePlayActionRequestType = GOOGLE_ACTION_NONE;

    static clGameCenterWrapper& pInstance();
    void mInitialize() {}
    bool mIsUserAuthenticated() const;
    void mShowLeaderboard();
    void mReportScore(int aScore, const std::string& aLeaderBoardName);
    // Asks the services to sign the local player in. No step of the game calls it; the
    // developer's console and the tests do.
    void GooglePlaySignIn();

private:
    void GoogleShowLeaderboard() {}
};
