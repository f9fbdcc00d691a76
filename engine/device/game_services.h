#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

// A platform's game services: the local player's sign-in, leaderboards and achievements.
// Answers come through the callbacks, on the main thread; a service may answer at once.
class GameServices {
public:
    struct Achievement {
        std::string id;
        double percentCompleted = 0;
        bool completed = false;
    };
    struct Score {
        std::string player;
        std::int64_t value = 0;
    };
    using Done = std::function<void(bool success)>;

    virtual ~GameServices() = default;
    virtual void authenticate(Done done) = 0;
    virtual bool authenticated() const = 0;
    virtual std::string playerName() const = 0;
    // Keeps the player's best score on the board.
    virtual void reportScore(const std::string& board, std::int64_t score, Done done) = 0;
    // Best first.
    virtual void loadScores(const std::string& board, std::function<void(std::vector<Score>)> done) = 0;
    // Sets the achievement's progress (capped at 100 %); 100 % completes it.
    virtual void reportAchievement(const std::string& id, double percent, Done done) = 0;
    virtual void loadAchievements(std::function<void(std::vector<Achievement>)> done) = 0;
    virtual void resetAchievements(Done done) = 0;
};

} // namespace eng
