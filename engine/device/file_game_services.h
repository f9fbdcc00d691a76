#pragma once
#include <string>

#include "engine/device/game_services.h"
#include "engine/device/game_services_file.h"

namespace eng {

// Game services kept on this machine in a file of their own (game_services_file.h), for builds
// without SQLite: the local user signs in, and scores and achievements live in the file. The
// file is read afresh by every call and every write replaces it whole (a temporary beside it,
// synced and renamed over it), so a failed write leaves the kept records as they were. A damaged
// file is set aside beside itself (".damaged") with a log line and a fresh one takes its place;
// one written by a newer version, or that cannot be read at all (a folder, a pipe), is left alone
// and the services are off for this launch.
class FileGameServices : public GameServices {
public:
    FileGameServices(std::string path, std::string playerName);

    void authenticate(Done done) override;
    bool authenticated() const override { return signedIn_; }
    std::string playerName() const override { return player_; }
    void reportScore(const std::string& board, std::int64_t score, Done done) override;
    void loadScores(const std::string& board, std::function<void(std::vector<Score>)> done) override;
    void reportAchievement(const std::string& id, double percent, Done done) override;
    void loadAchievements(std::function<void(std::vector<Achievement>)> done) override;
    void resetAchievements(Done done) override;

private:
    bool read(GameServicesRecords& records);
    bool write(const GameServicesRecords& records, const char* what);
    bool setAside(const std::string& why);
    void turnOff(const std::string& why);

    std::string path_, player_;
    bool off_ = false, signedIn_ = false;
};

} // namespace eng
