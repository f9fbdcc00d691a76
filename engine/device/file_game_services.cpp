/*
 * Serves the local player's scores and achievements from one file. A call that changes something
 * reads the whole file into fresh records, alters them and writes them all back, and its callback
 * hears the outcome before the call returns. Two flags last between calls: signedIn_, which
 * authenticate() must have set before anything can be reported, and off_, which once set makes
 * later reads fail. read() decides between an empty start, setting a damaged file aside and
 * turning the services off.
 */
#include "engine/device/file_game_services.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace eng {

FileGameServices::FileGameServices(std::string path, std::string playerName)
    : path_(std::move(path)), player_(std::move(playerName)) {}

void FileGameServices::turnOff(const std::string& why) {
    logLine("ERROR: game services database " + path_ + ": " + why +
            "; the game services are off this launch");
    off_ = true;
}

// Unreadable: keep it for a look later and start again with an empty one.
bool FileGameServices::setAside(const std::string& why) {
    std::error_code ec;
    const std::string aside = path_ + ".damaged";
    // The rename comes before the fresh file is written, which would otherwise replace the damaged
    // bytes. An earlier file set aside under this name is replaced.
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        logLine("ERROR: game services database " + path_ +
                " is damaged and cannot be set aside: " + ec.message());
        off_ = true;
        return false;
    }
    logLine("ERROR: game services database " + path_ + ": " + why);
    logLine("ERROR: game services database " + path_ + " is damaged; set aside as " + aside);
    // Written at once, so that a browser stores the setting aside with the fresh file.
    return write({}, "no fresh file made");
}

bool FileGameServices::read(GameServicesRecords& records) {
    records = {};
    if (off_) return false;
    std::error_code ec;
    // The entry itself is examined, not a link's target, so a dangling link is not taken for an
    // absent file. A failed file_size below returns the largest value, hence the look at ec after
    // it.
    const auto status = std::filesystem::symlink_status(path_, ec);
    if (!std::filesystem::exists(status)) return true; // nothing kept yet
    // A regular file too large to be one is damage, not a reason to read it.
    if (std::filesystem::is_regular_file(status) &&
        std::filesystem::file_size(path_, ec) > kGameServicesMaxFileBytes && !ec)
        return setAside("larger than the file may be");
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!readFileLimited(path_, kGameServicesMaxFileBytes, bytes, error)) {
        turnOff(error);
        return false;
    }
    switch (parseGameServicesFile(bytes, records, error)) {
    case GameServicesFileRead::Ok:
        return true;
    case GameServicesFileRead::Newer:
        turnOff(error);
        return false;
    case GameServicesFileRead::Damaged:
        break;
    }
    // Parsing left the records empty, so once the fresh file is written read() returns true and
    // the caller carries on with no records.
    return setAside(error);
}

bool FileGameServices::write(const GameServicesRecords& records, const char* what) {
    // Checked before writing, so that records the parser would refuse as damaged at the next read
    // do not reach the disk.
    std::string error = gameServicesRecordsUnfit(records);
    if (error.empty() && writeFileReplacing(path_, gameServicesFileBytes(records), error)) return true;
    logLine("ERROR: game services database " + path_ + ": " + what + ": " + error);
    return false;
}

void FileGameServices::authenticate(Done done) {
    GameServicesRecords records;
    signedIn_ = !player_.empty() && read(records);
    if (done) done(signedIn_);
}

void FileGameServices::reportScore(const std::string& board, std::int64_t score, Done done) {
    GameServicesRecords records;
    bool ok = signedIn_ && read(records);
    if (ok) {
        // try_emplace leaves an existing score alone. With 50 kept, a report of 40 writes nothing
        // and still succeeds, and 70 replaces it; a first score is written whatever its value.
        auto [best, fresh] = records.scores.try_emplace({board, player_}, score);
        if (fresh || best->second < score) {
            best->second = score;
            ok = write(records, "the score not kept");
        }
    }
    if (done) done(ok);
}

void FileGameServices::loadScores(const std::string& board, std::function<void(std::vector<Score>)> done) {
    std::vector<Score> out;
    GameServicesRecords records;
    // No sign-in is needed here. An empty player name sorts before the others, so lower_bound
    // lands on the board's first entry; entries come in name order, which the stable sort keeps
    // for equal scores.
    if (read(records))
        for (auto it = records.scores.lower_bound({board, ""});
             it != records.scores.end() && it->first.first == board; ++it)
            out.push_back({it->first.second, it->second});
    // Best first, then by name, and the first hundred, as the database answers.
    std::stable_sort(out.begin(), out.end(),
                     [](const Score& a, const Score& b) { return a.value > b.value; });
    if (out.size() > 100) out.resize(100);
    if (done) done(std::move(out));
}

void FileGameServices::reportAchievement(const std::string& id, double percent, Done done) {
    percent = std::clamp(percent, 0.0, 100.0);
    GameServicesRecords records;
    bool ok = signedIn_ && read(records);
    if (ok) {
        // The latest report replaces the old one even if lower: 40 after 100 leaves 40 and not
        // completed.
        records.achievements[id] = {percent, percent >= 100.0};
        ok = write(records, "the achievement not kept");
    }
    if (done) done(ok);
}

void FileGameServices::loadAchievements(std::function<void(std::vector<Achievement>)> done) {
    std::vector<Achievement> out;
    GameServicesRecords records;
    if (signedIn_ && read(records))
        for (const auto& [id, progress] : records.achievements)
            out.push_back({id, progress.percent, progress.completed});
    if (done) done(std::move(out));
}

void FileGameServices::resetAchievements(Done done) {
    GameServicesRecords records;
    bool ok = signedIn_ && read(records);
    if (ok) {
        records.achievements.clear();
        ok = write(records, "the achievements not reset");
    }
    if (done) done(ok);
}

} // namespace eng
