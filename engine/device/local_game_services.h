#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "engine/device/game_services.h"

struct sqlite3;

namespace eng {

// Game services kept on this machine: the local user signs in, and scores and achievements
// live in an SQLite database. Every write is one transaction. A database that fails its check
// is set aside beside itself (".damaged") with a log line, and a fresh one takes its place; one
// another program holds (busy, locked) is left alone and the services are off for this launch.
// A read-only database is read, and a write that fails is logged.
class LocalGameServices : public GameServices {
public:
    LocalGameServices(std::string databasePath, std::string playerName);
    ~LocalGameServices() override;

    void authenticate(Done done) override;
    bool authenticated() const override { return signedIn_; }
    std::string playerName() const override { return player_; }
    void reportScore(const std::string& board, std::int64_t score, Done done) override;
    void loadScores(const std::string& board, std::function<void(std::vector<Score>)> done) override;
    void reportAchievement(const std::string& id, double percent, Done done) override;
    void loadAchievements(std::function<void(std::vector<Achievement>)> done) override;
    void resetAchievements(Done done) override;

private:
    enum class Opened { Ok, Busy, Damaged, Failed };
    bool ready();
    Opened openDatabase();
    bool setAside();
    bool exec(const char* sql);
    bool answered(bool ok, int code, const char* what);
    void close();

    std::string path_, player_;
    sqlite3* db_ = nullptr;
    bool tried_ = false, signedIn_ = false, readOnly_ = false, damageFound_ = false;
    std::shared_ptr<std::atomic<int>> lateVerdict_; // the whole check of a large database, on its thread
};

} // namespace eng
