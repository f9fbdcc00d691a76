// The kept consent answer: a sound one is taken, and anything else in its place (too large, a
// pipe, a folder, other bytes) is said once with the reason before the dialog asks again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/device/local_consent.h"

namespace {

namespace fs = std::filesystem;

TEST(ConsentFile, AnAnswerThatCannotBeReadIsSaidOnceWithItsReason) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("tollimere-consent-" + std::to_string(::getpid()));
    const fs::path file = dir / "consent.dat";
    // The makers capture nothing, which lets the lambdas below convert to plain function pointers.
    struct Case {
        const char* name;
        void (*make)(const fs::path&);
        const char* says; // empty: nothing to say
        bool answered;
    };
    // The large file holds 1 << 20 = 1048576 bytes and is refused for its size. "yes" is 3 bytes,
    // well within the 16, so it must be refused for what it says.
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, "", false},
        {"sound", [](const fs::path& f) { std::ofstream(f, std::ios::binary) << '\x02' << '\x03'; }, "",
         true},
        {"1 MB",
         [](const fs::path& f) { std::ofstream(f, std::ios::binary) << std::string(1 << 20, '\x01'); },
         "more than the 16 it may hold", false},
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "it is a pipe", false},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "it is a folder", false},
        {"other bytes", [](const fs::path& f) { std::ofstream(f, std::ios::binary) << "yes"; },
         "is not a consent answer", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case puts a different kind of thing at the same path, so the pipe or folder of the
        // case before has to go first.
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(file);
        // Opened before the manager is built, so that a line logged by its constructor is caught
        // too.
        eng::ScopedLogCapture log;
        eng::LocalConsentConfig config;
        config.file = file.string();
        config.zone = eng::ConsentZone::GDPR;
        const eng::LocalConsentManager consent(config);
        EXPECT_EQ(consent.answered(), c.answered);
        // A missing file is as quiet as a sound one. Skipping the rest also avoids reading the
        // first line of an empty log.
        if (*c.says == '\0') {
            EXPECT_TRUE(log->lines().empty());
            continue;
        }
        ASSERT_EQ(log->lines().size(), 1u);
        EXPECT_NE(log->lines()[0].find(c.says), std::string::npos) << log->lines()[0];
        EXPECT_NE(log->lines()[0].find("the dialog asks again"), std::string::npos) << log->lines()[0];
    }
    fs::remove_all(dir);
}

} // namespace
