/*
 * Posts scores to the Android leaderboard once GooglePlaySignIn has succeeded. Its callback sets
 * isGooglePlaySignedIn, which mIsUserAuthenticated combines with the platform and mReportScore
 * tests before posting.
 */
#include "platform/clGameCenterWrapper.h"

#include "engine/app/platform.h"
#include "engine/core/context.h"
#include "platform/clGameServices.h"

bool clGameCenterWrapper::isGooglePlaySignedIn = false;

std::string clGameCenterWrapper::cANDROID_LEADERBOARD_ID() {
    return eng::settings().getString("services.android_leaderboard_id", "");
}

std::string clGameCenterWrapper::cIOS_LEADERBOARD_ID() {
    return eng::settings().getString("services.ios_leaderboard_id", "");
}

clGameCenterWrapper& clGameCenterWrapper::pInstance() {
    static clGameCenterWrapper instance;
    return instance;
}

// Reads this class's own flag, not the services' state, so a sign-in made through clGameCenter
// does not count here.
bool clGameCenterWrapper::mIsUserAuthenticated() const {
    return eng::Platform::isAndroid() && isGooglePlaySignedIn;
}

void clGameCenterWrapper::mShowLeaderboard() {
    // Looks the platform up; this game opens no leaderboard from its buttons.
    (void)eng::Platform::device();
}

// The board name is ignored: the score goes to the Android board named in the settings, and no
// callback is passed.
void clGameCenterWrapper::mReportScore(int aScore, const std::string& aLeaderBoardName) {
    (void)aLeaderBoardName;
    if (!mIsUserAuthenticated()) return;
    clGameServices::mGet().reportScore(cANDROID_LEADERBOARD_ID(), aScore, nullptr);
}

void clGameCenterWrapper::GooglePlaySignIn() {
    if (!eng::Platform::isAndroid()) return;
    clGameServices::mGet().authenticate([this](bool aSuccess) {
        isGooglePlaySignedIn = aSuccess;
        googlePlayActionRequestType = GOOGLE_ACTION_NONE;
    });
}
