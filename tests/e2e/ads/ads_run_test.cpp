// The real game, headless, on an emulated phone with the local ad network, played by the bot:
// the consent form after the boot fade, the banner, interstitials at the end of runs, and a
// second launch that keeps the consent answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "profile/clProfileFile.h"
#include "profile/clProfileManagerDefs.h"

namespace {

namespace fs = std::filesystem;

// What one launch left behind: a parsed JSON object for each trace line, and the log line by line.
// The tests use an index into frames as a time.
struct Session {
    std::vector<nlohmann::json> frames;
    std::vector<std::string> log;
};

// Gives each test its own folder and launches the game as a separate process, so the tests judge
// it only by its exit status, trace and log.
class AdsRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep parallel runs out of each other's folders.
        dir = fs::temp_directory_path() / ("tollimere-e2e-ads-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left.
        fs::remove_all(dir);
        fs::create_directories(dir / "save");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Blocks until the game exits. The save folder outlives the call, so a second play in the same
    // test is a relaunch with the same profile. aExtraSettings lands at the end of the [ads]
    // table, so its lines are read as keys of that table.
    Session play(int aFrames, const std::string& aExtraSettings = "") {
        // The temporary stream closes at the end of this statement, so the settings are on disk
        // before the game starts.
        std::ofstream(dir / "phone.toml") << "[platform]\ndevice = \"android\"\nlocale = \"de_DE\"\n"
                                             "[ads]\nnetwork = \"local\"\nload_delay = 1.0\n"
                                          << aExtraSettings;
        std::ostringstream cmd;
        cmd << "'" << TOLLIMERE_BIN_DIR << "/tollimere' --headless --autoplay --frames " << aFrames
            << " --settings '" << (dir / "phone.toml").string() << "' --save-dir '" << (dir / "save").string()
            << "' --trace '" << (dir / "trace.jsonl").string() << "' --log '" << (dir / "log.txt").string()
            << "' 2>/dev/null";
        // EXPECT rather than ASSERT, since ASSERT can only be used in functions returning void.
        EXPECT_EQ(std::system(cmd.str().c_str()), 0);
        Session r;
        std::ifstream trace(dir / "trace.jsonl");
        for (std::string line; std::getline(trace, line);)
            r.frames.push_back(nlohmann::json::parse(line));
        std::ifstream log(dir / "log.txt");
        for (std::string line; std::getline(log, line);)
            r.log.push_back(line);
        return r;
    }
    // Gives an empty string for frames without a game manager object, which then match no state.
    static std::string gmState(const nlohmann::json& f) {
        const auto gm = f.find("gm");
        return gm != f.end() && gm->is_object() ? gm->value("pPrgCtrl", std::string()) : std::string();
    }
    // The const operator[] does not add missing keys, so every frame passed in must carry ads and
    // onScreen.
    static bool onScreen(const nlohmann::json& f, const char* what) {
        const auto& s = f["ads"]["onScreen"];
        return std::find(s.begin(), s.end(), what) != s.end();
    }
    static bool logged(const Session& r, const std::string& line) {
        return std::find(r.log.begin(), r.log.end(), line) != r.log.end();
    }
    // Per ended run (the frame the game manager leaves Play): whether an interstitial followed.
    static std::vector<bool> interstitialsPerRun(const Session& r) {
        std::vector<bool> runs;
        std::string before;
        for (std::size_t i = 0; i < r.frames.size(); ++i) {
            const std::string state = gmState(r.frames[i]);
            if (before == "Play" && state != "Play")
                runs.push_back(i + 1 < r.frames.size() && onScreen(r.frames[i + 1], "interstitial"));
            before = state;
        }
        return runs;
    }

    fs::path dir;
};

TEST_F(AdsRun, ConsentThenBannerThenAnInterstitialOnTheFirstAndFourthRuns) {
    const Session r = play(7600);
    // The form stands before the network is up, and the bot's accept brings the banner.
    std::size_t form = 0, banner = 0;
    // Index 0 stands for "not found" here, so the check that form is above 0 also fails if no
    // popup ever came.
    for (std::size_t i = 0; i < r.frames.size(); ++i) {
        if (!form && !r.frames[i]["popups"].empty()) form = i;
        if (!banner && onScreen(r.frames[i], "banner")) banner = i;
    }
    ASSERT_GT(form, 0u);
    EXPECT_FALSE(r.frames[form]["ads"]["pInitialized"].get<bool>());
    EXPECT_GT(banner, form);
    EXPECT_TRUE(logged(r, "mShouldShowConsentDialog: TRUE"));
    EXPECT_TRUE(logged(r, "ConsentFormListener - onConsentFormClosed, consentStatus - PERSONALIZED"));
    // After each close the end of the run goes on to the reset.
    const std::vector<bool> want{true, false, false, true};
    const auto got = interstitialsPerRun(r);
    // Guards the begin() + 4 below. Further runs are allowed but not compared.
    ASSERT_GE(got.size(), want.size());
    EXPECT_EQ(std::vector<bool>(got.begin(), got.begin() + 4), want);
    // Counts over the whole session, so a longer play with another interstitial after the fourth
    // run would need a new number.
    EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "Interstitial closed"), 2);

    // The second launch keeps the answer and asks nothing.
    const Session again = play(300);
    EXPECT_TRUE(logged(again, "mShouldShowConsentDialog: FALSE"));
    for (const auto& f : again.frames)
        EXPECT_TRUE(f["popups"].empty());
    EXPECT_TRUE(onScreen(again.frames.back(), "banner"));
}

// Makes the next show fail, then measures the time from the first Idle frame to the first Reset
// after it.
TEST_F(AdsRun, AnInterstitialThatNeverClosesHoldsTheEndOfTheRunForEightSeconds) {
    const Session r = play(2600, "show_fail_next = 1\n");
    std::size_t idleFrom = 0, idleTo = 0;
    for (std::size_t i = 0; i < r.frames.size(); ++i) {
        const std::string state = gmState(r.frames[i]);
        if (state == "Idle" && !idleFrom) idleFrom = i;
        if (idleFrom && !idleTo && state == "Reset") idleTo = i;
    }
    ASSERT_GT(idleFrom, 0u);
    ASSERT_GT(idleTo, idleFrom);
    // At 60 frames a second 8 seconds are 480 frames; the tolerance allows about 3 either way.
    EXPECT_NEAR(static_cast<double>(idleTo - idleFrom) / 60.0, 8.0, 0.05);
    EXPECT_TRUE(logged(r, "onInterstitialShowFailed"));
    EXPECT_FALSE(logged(r, "Interstitial closed"));
}

// Writes a profile with the flag set before the first launch, so the game finds it as an existing
// save.
TEST_F(AdsRun, TheNoAdsFlagSilencesInterstitialsOnAPhone) {
    clProfileManagerDefs::clData data;
    data.pStore.pNoAds = true;
    const auto bytes = clProfileFile::mEncode(data);
    // Binary mode keeps the encoded bytes unchanged, and the temporary stream is closed before
    // play starts the game.
    std::ofstream(dir / "save" / clProfileManagerDefs::cDATA_FILENAME, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const Session r = play(2000);
    const auto runs = interstitialsPerRun(r);
    // At least one run must have ended, or front() would be undefined and the test would prove
    // nothing.
    ASSERT_FALSE(runs.empty());
    EXPECT_FALSE(runs.front());
    EXPECT_FALSE(logged(r, "Interstitial opened"));
}

} // namespace
