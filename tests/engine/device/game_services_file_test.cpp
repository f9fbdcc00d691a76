// The game services' own file (the builds without SQLite): what it keeps reads back the same,
// every cut or changed byte is found, its bounds hold against a hostile file, and the service
// over it sets damage aside, leaves a newer or unreadable file alone and never loses what it
// kept to a failed write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/device/file_game_services.h"
#include "engine/device/game_services_file.h"

namespace {

namespace fs = std::filesystem;
using Records = eng::GameServicesRecords;
using Read = eng::GameServicesFileRead;
using Bytes = std::vector<std::uint8_t>;

Records sample() {
    Records r;
    r.scores[{"board", "ana"}] = 340;
    r.scores[{"board", "zé"}] = std::numeric_limits<std::int64_t>::min();
    r.scores[{"", std::string(eng::kGameServicesMaxTextBytes, 'x')}] =
        std::numeric_limits<std::int64_t>::max();
    r.achievements["first"] = {12.5, false};
    r.achievements["done"] = {100, true};
    r.achievements["nothing yet"] = {-0.0, false};
    return r;
}

Read parse(const Bytes& bytes, Records& out) {
    std::string why;
    return eng::parseGameServicesFile(bytes, out, why);
}

void putU32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A file of these records with a length and checksum that match, as a hostile writer makes one.
Bytes sealed(const Bytes& records) {
    Bytes file = eng::gameServicesFileBytes({});
    file.insert(file.end(), records.begin(), records.end());
    putU32(file, 8, static_cast<std::uint32_t>(records.size()));
    putU32(file, 12, eng::gameServicesChecksum(records));
    return file;
}

TEST(GameServicesFile, WhatIsWrittenReadsBackTheSame) {
    for (const Records& r : {Records{}, sample()}) {
        const Bytes bytes = eng::gameServicesFileBytes(r);
        EXPECT_EQ(eng::gameServicesRecordsUnfit(r), "");
        Records back;
        ASSERT_EQ(parse(bytes, back), Read::Ok);
        EXPECT_EQ(back, r);
        EXPECT_EQ(eng::gameServicesFileBytes(back), bytes);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "TGSV");
    }
    const std::string check = "123456789"; // CRC-32's check value
    EXPECT_EQ(eng::gameServicesChecksum(Bytes(check.begin(), check.end())), 0xCBF43926u);
}

// Every cut and every changed bit of a kept file is damage (a later version number only leaves
// it alone), and nothing of it is taken in.
TEST(GameServicesFile, EveryCutOrChangedByteIsFound) {
    const Bytes whole = eng::gameServicesFileBytes(sample());
    for (std::size_t n = 0; n < whole.size(); ++n) {
        Records out = sample();
        EXPECT_EQ(parse(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)), out),
                  Read::Damaged)
            << "cut at " << n;
        EXPECT_EQ(out, Records{});
    }
    Bytes longer = whole;
    longer.push_back(0);
    Records out;
    EXPECT_EQ(parse(longer, out), Read::Damaged);
    for (std::size_t i = 0; i < whole.size(); ++i)
        for (int bit = 0; bit < 8; ++bit) {
            Bytes changed = whole;
            changed[i] ^= static_cast<std::uint8_t>(1 << bit);
            const bool laterVersion = (i == 4 && bit > 0) || i == 5;
            EXPECT_EQ(parse(changed, out), laterVersion ? Read::Newer : Read::Damaged)
                << "byte " << i << " bit " << bit;
            EXPECT_EQ(out, Records{});
        }
}

// A hostile file whose checksum matches: every count and text past its bound, and every value out
// of range, is refused before anything is made of it.
TEST(GameServicesFile, AHostileFileIsRefusedWithinItsBounds) {
    struct Case {
        const char* what;
        Bytes records;
    };
    const auto text = [](std::size_t n) {
        Bytes b{static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8)};
        b.insert(b.end(), n, 'a');
        return b;
    };
    const auto cat = [](std::initializer_list<Bytes> parts) {
        Bytes out;
        for (const Bytes& p : parts)
            out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    const Bytes score8(8, 0), nan{0, 0, 0, 0, 0, 0, 0xf8, 0x7f}, over{0, 0, 0, 0, 0, 0x40, 0x59, 0x40};
    const Case cases[] = {
        {"a name past its bound", cat({{'S'}, text(eng::kGameServicesMaxTextBytes + 1), text(1), score8})},
        {"a name longer than the file", cat({{'S', 0xff, 0xff}})},
        {"a score twice", cat({{'S'}, text(1), text(1), score8, {'S'}, text(1), text(1), score8})},
        {"an unknown kind", cat({{'Q'}, text(1)})},
        {"a progress not a number", cat({{'A'}, text(1), nan, {0}})},
        {"a progress over 100", cat({{'A'}, text(1), over, {1}})},
        {"a completed flag of 2", cat({{'A'}, text(1), Bytes(8, 0), {2}})},
        {"an achievement twice", cat({{'A'}, text(1), Bytes(8, 0), {0}, {'A'}, text(1), Bytes(8, 0), {0}})},
        {"more records than it may hold",
         [&] {
             Bytes b;
             for (std::size_t i = 0; i <= eng::kGameServicesMaxRecords; ++i) {
                 const std::string id = std::to_string(i);
                 b.push_back('A');
                 b.push_back(static_cast<std::uint8_t>(id.size()));
                 b.push_back(0);
                 b.insert(b.end(), id.begin(), id.end());
                 b.insert(b.end(), 9, 0);
             }
             return b;
         }()},
    };
    for (const Case& c : cases) {
        const Bytes file = sealed(c.records);
        Records out;
        std::string why;
        EXPECT_EQ(eng::parseGameServicesFile(file, out, why), Read::Damaged) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        EXPECT_EQ(out, Records{}) << c.what << ": nothing of a refused file";
    }
    // A header that promises more than there is.
    Bytes promise = eng::gameServicesFileBytes({});
    putU32(promise, 8, 0xFFFFFFFFu);
    Records out;
    EXPECT_EQ(parse(promise, out), Read::Damaged);
    EXPECT_EQ(parse(Bytes(eng::kGameServicesMaxFileBytes + 1, 0), out), Read::Damaged);
    // What would not fit is never written.
    Records many;
    for (std::size_t i = 0; i <= eng::kGameServicesMaxRecords; ++i)
        many.achievements[std::to_string(i)] = {};
    EXPECT_NE(eng::gameServicesRecordsUnfit(many), "");
    Records longName;
    longName.scores[{"board", std::string(eng::kGameServicesMaxTextBytes + 1, 'n')}] = 1;
    EXPECT_EQ(eng::gameServicesRecordsUnfit(longName), "a name longer than 256 bytes");
}

class FileGameServicesTest : public ::testing::Test {
protected:
    FileGameServicesTest() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~FileGameServicesTest() override {
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }
    std::string path() const { return (dir / "gameservices.db").string(); }
    std::string bytes() const {
        std::ifstream f(path(), std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    std::size_t kept(eng::GameServices& s) {
        std::size_t n = 0;
        s.loadScores("board", [&](auto v) { n = v.size(); });
        return n;
    }
    bool signIn(eng::GameServices& s) {
        bool ok = false;
        s.authenticate([&](bool v) { ok = v; });
        return ok;
    }

    fs::path dir = fs::temp_directory_path() / ("tollimere-own-file-" + std::to_string(::getpid()));
};

// A file of a later version, or something that is no file (a folder), is left as it is and the
// services stay off for the launch, saying so once.
TEST_F(FileGameServicesTest, ANewerOrUnreadableFileIsLeftAlone) {
    Bytes newer = eng::gameServicesFileBytes(sample());
    newer[4] = 2;
    {
        std::ofstream(path(), std::ios::binary)
            .write(reinterpret_cast<const char*>(newer.data()), newer.size());
    }
    const std::string before = bytes();
    {
        eng::ScopedLogCapture log;
        eng::FileGameServices s(path(), "ana");
        EXPECT_FALSE(signIn(s));
        EXPECT_EQ(kept(s), 0u);
        bool answer = true;
        s.reportScore("board", 5, [&](bool ok) { answer = ok; });
        EXPECT_FALSE(answer);
        EXPECT_TRUE(log->contains("ERROR: game services database " + path() +
                                  ": written by a newer version (2); the game services are off this launch"));
        EXPECT_EQ(log->lines().size(), 1u);
    }
    EXPECT_EQ(bytes(), before);
    EXPECT_FALSE(fs::exists(path() + ".damaged"));
    fs::remove(path());
    fs::create_directory(path());
    eng::ScopedLogCapture log;
    eng::FileGameServices s(path(), "ana");
    EXPECT_FALSE(signIn(s));
    EXPECT_TRUE(log->contains("it is a folder; the game services are off this launch"));
    EXPECT_TRUE(fs::is_directory(path()));
}

// Larger than the file may ever be: damage, set aside without being read. Sound records before
// the damage are set aside with it, never carried into the fresh file.
TEST_F(FileGameServicesTest, ADamagedFileIsSetAsideWholeAndAnOversizedOneUnread) {
    const Bytes ana{'S', 5, 0, 'b', 'o', 'a', 'r', 'd', 3, 0, 'a', 'n', 'a', 40, 0, 0, 0, 0, 0, 0, 0};
    Bytes twice = ana;
    twice.insert(twice.end(), ana.begin(), ana.end());
    const Bytes file = sealed(twice);
    for (const std::string& junk :
         {std::string(eng::kGameServicesMaxFileBytes + 1, 'x'), std::string(file.begin(), file.end())}) {
        { std::ofstream(path(), std::ios::binary) << junk; }
        eng::ScopedLogCapture log;
        eng::FileGameServices s(path(), "ana");
        EXPECT_TRUE(signIn(s));
        s.reportScore("board", 5, nullptr);
        std::vector<eng::GameServices::Score> got;
        s.loadScores("board", [&](auto v) { got = std::move(v); });
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].value, 5);
        EXPECT_EQ(fs::file_size(path() + ".damaged"), junk.size());
        EXPECT_TRUE(log->contains(junk.size() > eng::kGameServicesMaxFileBytes ? "larger than the file may be"
                                                                               : "a score twice"));
        fs::remove(path());
    }
}

// Damage that comes after the sign-in (another program, a torn copy) is found by the next call:
// set aside, and what is reported from there is kept.
TEST_F(FileGameServicesTest, DamageFoundLaterIsSetAsideAtTheNextCall) {
    eng::FileGameServices s(path(), "ana");
    ASSERT_TRUE(signIn(s));
    s.reportScore("board", 40, nullptr);
    std::string cut = bytes();
    cut.pop_back();
    { std::ofstream(path(), std::ios::binary) << cut; }
    eng::ScopedLogCapture log;
    EXPECT_EQ(kept(s), 0u);
    EXPECT_TRUE(log->contains("ERROR: game services database " + path() + ": cut short or overlong"));
    EXPECT_TRUE(log->contains("is damaged; set aside as " + path() + ".damaged"));
    s.reportScore("board", 7, nullptr);
    EXPECT_EQ(kept(s), 1u);
    Records back;
    const std::string now = bytes();
    ASSERT_EQ(parse(Bytes(now.begin(), now.end()), back), Read::Ok);
    EXPECT_EQ(back.scores.at({"board", "ana"}), 7);
}

// A write that cannot be made (here its temporary's name taken by a folder) is said with its
// reason and leaves the kept file byte for byte; a name past the bound is refused the same way.
TEST_F(FileGameServicesTest, AFailedWriteIsSaidAndKeepsTheFile) {
    eng::FileGameServices s(path(), "ana");
    ASSERT_TRUE(signIn(s));
    s.reportScore("board", 40, nullptr);
    const std::string before = bytes();
    fs::create_directory(path() + ".tmp");
    {
        eng::ScopedLogCapture log;
        bool answer = true;
        s.reportScore("board", 900, [&](bool ok) { answer = ok; });
        EXPECT_FALSE(answer);
        EXPECT_TRUE(log->contains("ERROR: game services database " + path() +
                                  ": the score not kept: cannot create " + path() + ".tmp"));
    }
    EXPECT_EQ(bytes(), before);
    fs::remove(path() + ".tmp");
    eng::ScopedLogCapture log;
    bool answer = true;
    s.reportAchievement(std::string(eng::kGameServicesMaxTextBytes + 1, 'a'), 10,
                        [&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer);
    EXPECT_TRUE(log->contains(": the achievement not kept: a name longer than 256 bytes"));
    EXPECT_EQ(bytes(), before);
    std::vector<eng::GameServices::Score> got;
    s.loadScores("board", [&](auto v) { got = std::move(v); });
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].value, 40);
}

} // namespace
