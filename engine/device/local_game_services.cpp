#include "engine/device/local_game_services.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/device/local_services.h"

namespace eng {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scores (board TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL,"
    " PRIMARY KEY (board, player));"
    "CREATE TABLE IF NOT EXISTS achievements (id TEXT PRIMARY KEY, percent REAL NOT NULL, completed INTEGER "
    "NOT NULL);";

// One prepared statement with its values bound by position.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        ok_ = (rc_ = sqlite3_prepare_v2(db, sql, -1, &st_, nullptr)) == SQLITE_OK;
    }
    ~Statement() { sqlite3_finalize(st_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& bind(int i, const std::string& s) {
        ok_ = ok_ &&
              sqlite3_bind_text(st_, i, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT) == SQLITE_OK;
        return *this;
    }
    Statement& bind(int i, std::int64_t v) {
        ok_ = ok_ && sqlite3_bind_int64(st_, i, v) == SQLITE_OK;
        return *this;
    }
    Statement& bind(int i, double v) {
        ok_ = ok_ && sqlite3_bind_double(st_, i, v) == SQLITE_OK;
        return *this;
    }
    // True while a row is ready; `ok()` tells a finished walk from a failed one.
    bool step() {
        if (!ok_) return false;
        rc_ = sqlite3_step(st_);
        if (rc_ == SQLITE_ROW) return true;
        ok_ = rc_ == SQLITE_DONE;
        return false;
    }
    bool run() {
        step();
        return ok_;
    }
    bool ok() const { return ok_; }
    // The last answer of the library (SQLITE_BUSY, SQLITE_CORRUPT, ...).
    int code() const { return rc_; }
    std::string text(int c) const {
        const auto* t = sqlite3_column_text(st_, c);
        return t ? reinterpret_cast<const char*>(t) : "";
    }
    std::int64_t integer(int c) const { return sqlite3_column_int64(st_, c); }
    double real(int c) const { return sqlite3_column_double(st_, c); }

private:
    sqlite3_stmt* st_ = nullptr;
    bool ok_ = false;
    int rc_ = SQLITE_OK;
};

// Another program holding the database is not damage: it only has to wait for another launch.
bool busy(int rc) {
    rc &= 0xff; // the primary code of an extended one
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}
bool damaged(int rc) {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// A database up to this size is checked whole as it opens, in a few milliseconds. A larger one
// (a whole check of 1 GB reads it all: seconds, tens of them from a cold disk) opens on a read of
// its schema alone and is checked whole on a thread of its own; damage found there sets it aside
// at the services' next call.
constexpr std::uintmax_t kCheckedAtOnce = 1u << 20;

enum Verdict : int { kUnknown, kSound, kDamaged };

// The whole check: kSound, kDamaged, or kUnknown with `code` saying why it could not run (busy).
int checkWhole(sqlite3* db, int& code) {
    Statement check(db, "PRAGMA quick_check");
    if (check.step()) return check.text(0) == "ok" ? kSound : kDamaged;
    code = check.code();
    return damaged(code) ? kDamaged : kUnknown;
}
// How long a statement waits for another program's lock before the services give up.
constexpr int kBusyTimeoutMs = 200;

} // namespace

LocalGameServices::LocalGameServices(std::string databasePath, std::string playerName)
    : path_(std::move(databasePath)), player_(std::move(playerName)) {}

LocalGameServices::~LocalGameServices() {
    close();
}

void LocalGameServices::close() {
    // _v2: a statement still open closes the connection when it is finalised, never leaks it.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool LocalGameServices::exec(const char* sql) {
    char* message = nullptr;
    const bool ok = sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK;
    if (!ok)
        logLine(std::string("ERROR: game services database ") + path_ + ": " +
                (message ? message : "failed"));
    sqlite3_free(message);
    return ok;
}

// Says why a statement failed; damage it came upon (a check cannot see everything) sets the
// database aside at the next call.
bool LocalGameServices::answered(bool ok, int code, const char* what) {
    if (ok) return true;
    logLine("ERROR: game services database " + path_ + ": " + what + ": " + sqlite3_errmsg(db_));
    if (damaged(code)) damageFound_ = true;
    return false;
}

LocalGameServices::Opened LocalGameServices::openDatabase() {
    const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        logLine("ERROR: game services database " + path_ + ": " +
                (db_ ? sqlite3_errmsg(db_) : "cannot open"));
        close();
        return Opened::Failed;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // The file is the user's to edit: what its schema holds (triggers, views) runs no function
    // the game did not ask for, and no statement may corrupt it on purpose.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    std::error_code ec;
    const bool large = std::filesystem::file_size(path_, ec) > kCheckedAtOnce && !ec;
    int code = SQLITE_OK, verdict = kSound;
    if (large) {
        Statement schema(db_, "SELECT count(*) FROM sqlite_schema");
        if (!schema.step()) verdict = damaged(code = schema.code()) ? kDamaged : kUnknown;
    } else {
        verdict = checkWhole(db_, code);
    }
    Opened result = verdict == kSound     ? Opened::Ok
                    : verdict == kDamaged ? Opened::Damaged
                    : busy(code)          ? Opened::Busy
                                          : Opened::Failed;
    if (result == Opened::Ok && large) {
        // Detached: a quit never waits for it; it holds only its own connection and the verdict.
        auto late = std::make_shared<std::atomic<int>>(kUnknown);
        lateVerdict_ = late;
        std::thread([path = path_, late] {
            sqlite3* db = nullptr;
            int ignored = SQLITE_OK;
            if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
                sqlite3_busy_timeout(db, kBusyTimeoutMs);
                late->store(checkWhole(db, ignored));
            }
            sqlite3_close_v2(db);
        }).detach();
    }
    if (result == Opened::Ok && sqlite3_db_readonly(db_, "main") == 1) {
        logLine("WARNING: game services database " + path_ +
                " is read-only: nothing new is kept this launch");
        readOnly_ = true;
    }
    if (result == Opened::Ok && !readOnly_) {
        char* message = nullptr;
        const int schema = sqlite3_exec(db_, kSchema, nullptr, nullptr, &message);
        sqlite3_free(message);
        if (schema != SQLITE_OK)
            result = busy(schema) ? Opened::Busy : damaged(schema) ? Opened::Damaged : Opened::Failed;
    }
    if (result == Opened::Busy)
        logLine("WARNING: game services database " + path_ +
                " is busy (another program holds it): the game services are off this launch");
    else if (result == Opened::Failed)
        logLine("ERROR: game services database " + path_ + ": " + sqlite3_errmsg(db_) +
                "; the game services are off this launch");
    if (result != Opened::Ok) close();
    return result;
}

bool LocalGameServices::ready() {
    if (db_ && (damageFound_ || (lateVerdict_ && lateVerdict_->load() == kDamaged))) {
        damageFound_ = false;
        lateVerdict_.reset();
        close();
        return setAside();
    }
    if (db_) return true;
    if (tried_) return false;
    tried_ = true;
    if (openDatabase() != Opened::Damaged) return db_ != nullptr;
    return setAside();
}

// Unreadable: keep it for a look later and start again with an empty one.
bool LocalGameServices::setAside() {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return false;
    const std::string aside = path_ + ".damaged";
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        logLine("ERROR: game services database " + path_ +
                " is damaged and cannot be set aside: " + ec.message());
        return false;
    }
    logLine("ERROR: game services database " + path_ + " is damaged; set aside as " + aside);
    return openDatabase() == Opened::Ok;
}

void LocalGameServices::authenticate(Done done) {
    // The name is tested first, so an empty one refuses the sign-in without creating a database.
    signedIn_ = !player_.empty() && ready();
    if (done) done(signedIn_);
}

void LocalGameServices::reportScore(const std::string& board, std::int64_t score, Done done) {
    bool ok = signedIn_ && ready() && exec("BEGIN IMMEDIATE");
    if (ok) {
        Statement st(db_, "INSERT INTO scores (board, player, score) VALUES (?1, ?2, ?3)"
                          " ON CONFLICT (board, player) DO UPDATE SET score = max(score, excluded.score)");
        st.bind(1, board).bind(2, player_).bind(3, score).run();
        ok = answered(st.ok(), st.code(), "the score not kept");
        exec(ok ? "COMMIT" : "ROLLBACK");
    }
    if (done) done(ok);
}

void LocalGameServices::loadScores(const std::string& board, std::function<void(std::vector<Score>)> done) {
    std::vector<Score> out;
    if (ready()) {
        Statement s(
            db_, "SELECT player, score FROM scores WHERE board = ?1 ORDER BY score DESC, player LIMIT 100");
        s.bind(1, board);
        while (s.step())
            out.push_back({s.text(0), s.integer(1)});
        answered(s.ok(), s.code(), "the scores not read");
    }
    if (done) done(std::move(out));
}

void LocalGameServices::reportAchievement(const std::string& id, double percent, Done done) {
    percent = std::clamp(percent, 0.0, 100.0);
    bool ok = signedIn_ && ready() && exec("BEGIN IMMEDIATE");
    if (ok) {
        Statement st(
            db_,
            "INSERT INTO achievements (id, percent, completed) VALUES (?1, ?2, ?3)"
            " ON CONFLICT (id) DO UPDATE SET percent = excluded.percent, completed = excluded.completed");
        st.bind(1, id).bind(2, percent).bind(3, std::int64_t{percent >= 100.0}).run();
        ok = answered(st.ok(), st.code(), "the achievement not kept");
        exec(ok ? "COMMIT" : "ROLLBACK");
    }
    if (done) done(ok);
}

void LocalGameServices::loadAchievements(std::function<void(std::vector<Achievement>)> done) {
    std::vector<Achievement> out;
    if (signedIn_ && ready()) {
        Statement s(db_, "SELECT id, percent, completed FROM achievements ORDER BY id");
        while (s.step())
            out.push_back({s.text(0), s.real(1), s.integer(2) != 0});
        answered(s.ok(), s.code(), "the achievements not read");
    }
    if (done) done(std::move(out));
}

void LocalGameServices::resetAchievements(Done done) {
    const bool ok = signedIn_ && ready() && exec("DELETE FROM achievements");
    if (done) done(ok);
}

std::shared_ptr<GameServices> makeLocalGameServices(std::string storePath, std::string playerName) {
    return std::make_shared<LocalGameServices>(std::move(storePath), std::move(playerName));
}

} // namespace eng
