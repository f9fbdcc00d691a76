#pragma once
// A general wrapper of the game services with achievements; nothing in this game uses it, the
// developer's console and the tests reach it.
#include <optional>
#include <string>
#include <vector>

class clGameCenter {
public:
    struct stAchievement {
        std::string pID;
        double pPercentCompleted = 0;
        bool pCompleted = false;
    };
    // The template of the services' own screens.
    static constexpr const char* cPREFAB_LEADERBOARD = "Services/Leaderboard";
    static constexpr const char* cPREFAB_ACHIEVEMENTS = "Services/Achievements";

    std::optional<std::vector<stAchievement>> pAchievements;

    static clGameCenter& pInstance();
    void mInitialize();
    bool mIsUserAuthenticated() const;
    void mShowAchievementUI();
    void mShowLeaderboardUI();
    void mReportScore(long aScore, const std::string& aLeaderBoardID);
    bool mAddAchievementProgress(const std::string& aAchievementID, double aPercentageToAdd);
    bool mReportAchievementProgress(const std::string& aAchievementID, double aProgressCompleted);
    void mResetAchievements() {}

private:
    void mLoadAchievements();
    void mProcessAuthentication(bool aSuccess);
    void mProcessLoadedAchievements(std::vector<stAchievement> aAchievements);
    bool mIsAchievementComplete(const std::string& aAchievementID) const;
    const stAchievement* mGetAchievement(const std::string& aAchievementID) const;
    void mResetAchievementsHandler(bool aStatus);
};
