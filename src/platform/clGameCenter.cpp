/*
 * Signs the player in to the game services, opens their screens, and reports scores and
 * achievement progress. The first pInstance() call starts the sign-in. Achievements are looked up
 * in a cache, pAchievements, which a successful progress report reloads; it decides whether an
 * achievement is already complete and what added progress builds on. Signing in does not fill it.
 */
#include "platform/clGameCenter.h"

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "platform/clGameServices.h"

clGameCenter& clGameCenter::pInstance() {
    static clGameCenter instance;
    // A second static runs mInitialize once, on a fully built instance. Code reached during that
    // call must not call pInstance() again, since re-entering a static's initialisation is
    // undefined.
    static const bool initialised = (instance.mInitialize(), true);
    (void)initialised;
    return instance;
}

void clGameCenter::mInitialize() {
    eng::GameServices& s = clGameServices::mGet();
    if (!s.authenticated()) s.authenticate([this](bool aSuccess) { mProcessAuthentication(aSuccess); });
}

bool clGameCenter::mIsUserAuthenticated() const {
    const bool authenticated = clGameServices::mGet().authenticated();
    if (!authenticated) eng::logLine("User not Authenticated");
    return authenticated;
}

// Without a sign-in this only requests one; mProcessAuthentication just logs the result, so the
// screen has to be asked for again.
void clGameCenter::mShowAchievementUI() {
    if (mIsUserAuthenticated())
        eng::instantiate(cPREFAB_ACHIEVEMENTS);
    else
        mInitialize();
}

void clGameCenter::mShowLeaderboardUI() {
    if (mIsUserAuthenticated())
        eng::instantiate(cPREFAB_LEADERBOARD);
    else
        mInitialize();
}

void clGameCenter::mReportScore(long aScore, const std::string& aLeaderBoardID) {
    if (!mIsUserAuthenticated()) return;
    eng::logLine("Reporting score " + std::to_string(aScore) + " on leaderboard " + aLeaderBoardID);
    clGameServices::mGet().reportScore(aLeaderBoardID, aScore, [](bool aSuccess) {
        eng::logLine(aSuccess ? "Reported score successfully" : "Failed to report score");
    });
}

bool clGameCenter::mAddAchievementProgress(const std::string& aAchievementID, double aPercentageToAdd) {
    // Reported progress is a total, not a step: with 40 cached, adding 25 sends 65. With no cached
    // entry the 25 goes out as it is.
    if (const stAchievement* a = mGetAchievement(aAchievementID)) aPercentageToAdd += a->pPercentCompleted;
    return mReportAchievementProgress(aAchievementID, aPercentageToAdd);
}

bool clGameCenter::mReportAchievementProgress(const std::string& aAchievementID, double aProgressCompleted) {
    if (!clGameServices::mGet().authenticated()) {
        eng::logLine("ERROR: GameCenter user not authenticated");
        return false;
    }
    // Judged by the cache, so a finished achievement counts as success without another request.
    if (mIsAchievementComplete(aAchievementID)) return true;
    // The callback writes to these locals by reference, so it may run only while this call lasts.
    bool answered = false, success = false;
    clGameServices::mGet().reportAchievement(aAchievementID, aProgressCompleted, [&, this](bool aSuccess) {
        answered = true;
        success = aSuccess;
        if (aSuccess) {
            mLoadAchievements();
            eng::logLine("Successfully reported progress");
        } else {
            eng::logLine("Failed to report progress");
        }
    });
    return answered && success;
}

void clGameCenter::mLoadAchievements() {
    clGameServices::mGet().loadAchievements([this](std::vector<eng::GameServices::Achievement> aLoaded) {
        std::vector<stAchievement> list;
        for (auto& a : aLoaded)
            list.push_back({a.id, a.percentCompleted, a.completed});
        mProcessLoadedAchievements(std::move(list));
    });
}

void clGameCenter::mProcessAuthentication(bool aSuccess) {
    eng::logLine(aSuccess ? "Authenticated, checking achievements" : "Failed to authenticate");
}

void clGameCenter::mProcessLoadedAchievements(std::vector<stAchievement> aAchievements) {
    // Cleared first, so an empty answer leaves no list rather than the previous one; a list stored
    // here has at least one entry.
    pAchievements.reset();
    if (aAchievements.empty()) {
        eng::logLine("Error: no achievements found");
        return;
    }
    eng::logLine("Got " + std::to_string(aAchievements.size()) + " achievements");
    pAchievements = std::move(aAchievements);
}

bool clGameCenter::mIsAchievementComplete(const std::string& aAchievementID) const {
    const stAchievement* a = mGetAchievement(aAchievementID);
    return a && a->pCompleted;
}

// The pointer leads into pAchievements and is invalid once that list is reset or replaced.
const clGameCenter::stAchievement* clGameCenter::mGetAchievement(const std::string& aAchievementID) const {
    if (!pAchievements) return nullptr;
    for (const stAchievement& a : *pAchievements)
        if (a.pID == aAchievementID) return &a;
    return nullptr;
}

void clGameCenter::mResetAchievementsHandler(bool aStatus) {
    if (!aStatus) {
        eng::logLine("Achievements reset failure!");
        return;
    }
    pAchievements.reset();
    mLoadAchievements();
    eng::logLine("Achievements successfully resetted!");
}
