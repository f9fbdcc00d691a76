// The real game, headless, launch after launch against the tool's own news server on a free
// loopback port: the index and a video arrive, the tile plays it, a tap opens its store page, and
// each launch after a showing moves on to the next game.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

#include "tests/tool_server.h"

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

class NewsRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tollimere-e2e-news-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "www");
        ASSERT_TRUE(server.start({"news", "serve", (dir / "www").string(), "--port", "0", "--max-requests",
                                  "60", "--seconds", "240"},
                                 dir / "server.log"));
        // As the README has it: no base address, and a server on whatever port is free.
        ASSERT_EQ(buildFeed(""), 0);
        std::ofstream(dir / "settings.toml") << "news.server = \"" << server.base() << "\"\n";
    }
    int buildFeed(const std::string& aFlags) {
        const std::string build = std::string("'") + TOLLIMERE_BIN_DIR + "/tollimere-tool' news build '" +
                                  TOLLIMERE_SOURCE_DIR + "/content/news/news.json' -o " +
                                  quoted(dir / "www") + " " + aFlags + " >/dev/null";
        return std::system(build.c_str());
    }
    void TearDown() override {
        server.stop();
        fs::remove_all(dir);
    }

    struct Launch {
        std::vector<nlohmann::json> frames;
        std::string log;
    };
    Launch launch(const fs::path& save, const std::string& input = "", int frames = 200,
                  const std::string& flags = "") {
        const fs::path trace = dir / "trace.jsonl", log = dir / "log.txt", script = dir / "input.txt";
        std::ofstream(script) << input;
        std::ostringstream cmd;
        cmd << "'" << TOLLIMERE_BIN_DIR << "/tollimere' --headless --frames " << frames << " --save-dir "
            << quoted(save) << " --settings " << quoted(dir / "settings.toml") << " --trace " << quoted(trace)
            << " --log " << quoted(log) << " --input " << quoted(script) << " " << flags << " 2>/dev/null";
        EXPECT_EQ(std::system(cmd.str().c_str()), 0);
        Launch l;
        std::istringstream in(readText(trace));
        for (std::string line; std::getline(in, line);)
            l.frames.push_back(nlohmann::json::parse(line));
        l.log = readText(log);
        return l;
    }

    fs::path dir;
    ToolServer server;
};

TEST_F(NewsRun, EachLaunchShowsTheNextGameAndATapOpensItsStore) {
    const fs::path save = dir / "save";
    // The sample index: Tollimere itself (skipped), then three games.
    const struct {
        const char* caption;
        const char* store;
    } expected[] = {{"Harbour Hop", "market://details?id=com.morvane.harbourhop"},
                    {"Moon Courier", "market://details?id=com.morvane.mooncourier"},
                    {"Block Bakery", "market://details?id=com.morvane.blockbakery"},
                    {"Harbour Hop", "market://details?id=com.morvane.harbourhop"}};
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE("launch " + std::to_string(n + 1));
        const Launch l = launch(save, "170 tap Newsfeed\n");
        ASSERT_EQ(l.frames.size(), 200u);
        const nlohmann::json& last = l.frames.back();
        ASSERT_TRUE(last.contains("news"));
        EXPECT_EQ(last["news"]["pPrgCtrl"], "Ready");
        EXPECT_EQ(last["news"]["entries"], 4);
        EXPECT_EQ(last["news"]["pData"]["pEntryIdx"], n == 3 ? 1 : n + 1);
        EXPECT_EQ(last["news"]["pData"]["pShown"], true);
        EXPECT_EQ(last["news"]["pStoreURL"], expected[n].store);
        ASSERT_TRUE(last.contains("newsTile"));
        EXPECT_EQ(last["newsTile"]["pPrgCtrl"], "Input");
        EXPECT_EQ(last["newsTile"]["caption"], expected[n].caption);
        EXPECT_EQ(last["newsTile"]["videoOnScreen"], true);
        EXPECT_GT(last["newsTile"]["videoFrames"].get<int>(), 10);
        // The tap asked the opener for the store page (on a desktop, the store's web page of that game).
        const std::string id =
            std::string(expected[n].store).substr(std::string("market://details?id=").size());
        const auto opened = l.log.find("Open URL: ");
        ASSERT_NE(opened, std::string::npos) << l.log;
        EXPECT_NE(l.log.substr(opened, l.log.find('\n', opened) - opened).find(id), std::string::npos)
            << l.log;
        EXPECT_EQ(fs::file_size(save / "newsdata.dat"), 11u);
    }
    // The index at the first launch and again past the last entry; each game's clip once, more or less.
    EXPECT_EQ(server.served("/newsfeed/newsinfo.dat"), 2u);
    EXPECT_EQ(server.served("/newsfeed/videos/12.mp4"), 2u);
    EXPECT_EQ(server.served("/newsfeed/videos/31.mp4"), 1u);
    EXPECT_EQ(server.served("/newsfeed/videos/45.mp4"), 1u);
    EXPECT_EQ(server.served("/newsfeed/videos/77.mp4"), 0u);
    for (const auto& f : fs::directory_iterator(save))
        EXPECT_NE(f.path().extension(), ".part");
}

// With --base-url the index holds whole addresses, which the game follows as they are.
TEST_F(NewsRun, ABaseAddressIsWrittenWholeAndFollowed) {
    ASSERT_EQ(buildFeed("--base-url " + server.base() + "/"), 0);
    const fs::path dump = dir / "dump.json";
    ASSERT_EQ(std::system(("'" + std::string(TOLLIMERE_BIN_DIR) + "/tollimere-tool' news dump " +
                           quoted(dir / "www" / "newsfeed" / "newsinfo.dat") + " >" + quoted(dump))
                              .c_str()),
              0);
    EXPECT_NE(readText(dump).find("\"" + server.base() + "/newsfeed/videos/12.mp4\""), std::string::npos)
        << readText(dump);
    const Launch l = launch(dir / "save");
    EXPECT_EQ(l.frames.back()["news"]["pPrgCtrl"], "Ready");
    EXPECT_EQ(server.served("/newsfeed/videos/12.mp4"), 1u);
}

// The frame loop waits at each frame boundary for a transfer in flight, so two runs against the
// same server write the same news trace.
TEST_F(NewsRun, TheSameServerGivesTheSameTrace) {
    auto newsOf = [](const Launch& l) {
        std::vector<std::string> out;
        for (const auto& f : l.frames)
            out.push_back(f.value("news", nlohmann::json()).dump() +
                          f.value("newsTile", nlohmann::json()).dump());
        return out;
    };
    const Launch a = launch(dir / "a", "", 120), b = launch(dir / "b", "", 120);
    EXPECT_EQ(newsOf(a), newsOf(b));
}

// A tap anywhere else on the main menu opens nothing.
TEST_F(NewsRun, ATapOnAnotherButtonOpensNoStore) {
    const Launch l = launch(dir / "save", "170 tap LikeButton\n");
    EXPECT_EQ(l.frames.back()["newsTile"]["pPrgCtrl"], "Input");
    EXPECT_EQ(l.log.find("Open URL: "), std::string::npos) << l.log;
}

// A video that is not a video: refused when it arrives, with one log line; a tile that stays
// empty, and the menu carries on.
TEST_F(NewsRun, AVideoThatIsNotAVideoShowsNothingAndTheMenuCarriesOn) {
    std::ofstream(dir / "www" / "newsfeed" / "videos" / "12.mp4", std::ios::trunc) << "<html>moved</html>";
    const Launch l = launch(dir / "save", "", 200);
    ASSERT_EQ(l.frames.size(), 200u);
    const nlohmann::json& last = l.frames.back();
    EXPECT_EQ(last["news"]["pPrgCtrl"], "Ready");
    EXPECT_EQ(last["newsTile"]["videoOnScreen"], false);
    EXPECT_EQ(last["newsTile"]["videoFrames"], 0);
    EXPECT_NE(l.log.find("NF: Error: refused the video from " + server.base() +
                         "/newsfeed/videos/12.mp4: cannot open "),
              std::string::npos)
        << l.log;
    EXPECT_FALSE(fs::exists(dir / "save" / "video.mp4"));
    EXPECT_EQ(last["gm"]["pPrgCtrl"], l.frames[150]["gm"]["pPrgCtrl"]); // the main menu runs on
}

// Links planted at every save's temporary and partial names, pointing out of the save folder:
// a bot's run with the news on writes every save and both downloads, and nothing outside changes.
TEST_F(NewsRun, LinksAtTheSavesTemporaryNamesAreNeverFollowed) {
    const fs::path save = dir / "save", outside = dir / "outside";
    fs::create_directories(save);
    fs::create_directories(outside);
    const char* saves[] = {"profiles.dat", "sound.dat",   "newsdata.dat",   "newsinfo.dat",
                           "video.mp4",    "consent.dat", "gameservices.db"};
    std::vector<std::pair<fs::path, std::string>> victims;
    for (const char* name : saves)
        for (const char* suffix : {".tmp", ".part"}) {
            const fs::path victim = outside / (std::string(name) + suffix);
            std::ofstream(victim) << "precious " << victim.filename().string();
            victims.emplace_back(victim, readText(victim));
            fs::create_symlink(victim, save / victim.filename());
        }
    // A dangling link too: following it would make a file outside.
    fs::remove(save / "video.mp4.part");
    fs::create_symlink(outside / "made-through-a-link", save / "video.mp4.part");

    const Launch l = launch(save, "", 900, "--autoplay --dt 0.1");
    ASSERT_EQ(l.frames.size(), 900u);
    EXPECT_EQ(l.frames.back()["news"]["pData"]["pVideo"], true) << l.log;
    for (const auto& [victim, before] : victims)
        EXPECT_EQ(readText(victim), before) << victim;
    EXPECT_FALSE(fs::exists(outside / "made-through-a-link"));
    for (const char* name : {"profiles.dat", "sound.dat", "newsdata.dat", "newsinfo.dat", "video.mp4"})
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(save / name))) << name;
    for (const auto& f : fs::directory_iterator(save))
        EXPECT_FALSE(fs::is_symlink(f.symlink_status())) << f.path();
}

} // namespace
