#include "engine/device/local_game_services.h"

#include "engine/core/log.h"

// A build without SQLite: nobody signs in and nothing is kept; each call answers at once that it
// failed, as a service that cannot reach its store does.
namespace eng {

LocalGameServices::LocalGameServices(std::string databasePath, std::string playerName)
    : path_(std::move(databasePath)), player_(std::move(playerName)) {}

LocalGameServices::~LocalGameServices() = default;

void LocalGameServices::authenticate(Done done) {
    if (!tried_) logLine("WARNING: game services are not available in this build");
    tried_ = true;
    if (done) done(false);
}

void LocalGameServices::reportScore(const std::string&, std::int64_t, Done done) {
    if (done) done(false);
}

void LocalGameServices::loadScores(const std::string&, std::function<void(std::vector<Score>)> done) {
    if (done) done({});
}

void LocalGameServices::reportAchievement(const std::string&, double, Done done) {
    if (done) done(false);
}

void LocalGameServices::loadAchievements(std::function<void(std::vector<Achievement>)> done) {
    if (done) done({});
}

void LocalGameServices::resetAchievements(Done done) {
    if (done) done(false);
}

} // namespace eng
