// The real game, headless, against a news server of the test's own that sends what a hostile one
// would: stream playlists naming a local file or a pipe, a video that is garbage or cut short, an
// index of 64 MB, a caption of 200,000 characters. The game refuses each with a log line, keeps
// the files it had, and plays on frame after frame to the end of its run.
#include <sys/stat.h>

#include <atomic>
#include <map>
#include <mutex>

#include "news/clNewsFiles.h"
#include "tests/e2e/game_run.h"
#include "tests/engine/net/local_server.h"
#include "tests/game/news/news_clips.h"

namespace {

namespace fs = std::filesystem;
using Entry = clNewsManager::stEntry;

class HostileNewsServer : public GameRun {
protected:
    void SetUp() override {
        GameRun::SetUp();
        server.routes().Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            // A bounded number of answers: a game that kept asking would end up with none.
            if (++requests > 100) {
                res.status = 503;
                return;
            }
            std::lock_guard<std::mutex> lock(mutex);
            const auto it = files.find(req.path);
            if (it == files.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
        ASSERT_GT(server.start(), 0);
        std::ofstream(dir / "settings.toml")
            << "news.server = \"" << server.url("") << "\"\n[net]\ntimeout = 10\n";
    }
    void TearDown() override {
        server.stop();
        GameRun::TearDown();
    }

    void serve(const std::string& path, std::string bytes) {
        std::lock_guard<std::mutex> lock(mutex);
        files[path] = std::move(bytes);
    }
    Entry entry(std::int32_t id, std::string name) const {
        Entry e;
        e.pAppID = id;
        e.pName = std::move(name);
        e.pURL = server.url("/v/" + std::to_string(id) + ".mp4");
        e.pAndroid = "market://details?id=game" + std::to_string(id);
        return e;
    }
    std::string index(const std::vector<Entry>& entries) const {
        const auto b = clNewsFiles::mWriteInfo(entries);
        return {b.begin(), b.end()};
    }
    // 300 frames of the main menu, the news feed on, within a generous bound for the whole process.
    void play() {
        ASSERT_EQ(run(300, "", "--settings '" + (dir / "settings.toml").string() + "'", 240), 0) << output();
        frames = trace();
    }
    std::map<std::string, std::string> saves() const {
        std::map<std::string, std::string> out;
        for (const auto& f : fs::directory_iterator(save()))
            out[f.path().filename().string()] = readText(f.path());
        return out;
    }

    LocalServer server;
    std::atomic<int> requests{0};
    std::mutex mutex;
    std::map<std::string, std::string> files;
    std::vector<nlohmann::json> frames;
};

// Each hostile answer arrives where a good one was: the first launch shows game 12 from a good
// feed; the second moves on to game 31 (a video) or, past the last entry, fetches the index again.
TEST_F(HostileNewsServer, RefusesWhatItSendsKeepsTheOldFilesAndPlaysOn) {
    const std::string good = clipOf(12), other = clipOf(31);
    const fs::path secret = dir / "secret.mp4", pipe = dir / "pipe.ts";
    std::ofstream(secret, std::ios::binary) << clipOf(45);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    auto playlist = [](const fs::path& target) {
        return "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:10\n#EXT-X-MEDIA-SEQUENCE:0\n#EXTINF:10.0,"
               "\nfile://" +
               target.string() + "\n#EXT-X-ENDLIST\n";
    };

    serve(clNewsManager::cINFO_PATH, index({entry(12, "Harbour Hop"), entry(31, "Moon Courier")}));
    serve("/v/12.mp4", good);
    serve("/v/31.mp4", other);
    play();
    ASSERT_EQ(frames.size(), 300u);
    ASSERT_EQ(frames.back()["newsTile"]["videoOnScreen"], true);
    const auto shown = saves(); // game 12 shown: the next launch moves on
    ASSERT_EQ(shown.at("video.mp4"), good);

    const std::string cutIndex = index({entry(12, "Harbour Hop"), entry(31, "Moon Courier")}).substr(0, 30);
    const struct {
        const char* what;
        const char* path; // what the server sends in its place
        std::string bytes;
        const char* refusal;
    } cases[] = {
        {"a playlist naming a local file", "/v/31.mp4", playlist(secret),
         "NF: Error: refused the video from "},
        {"a playlist naming a pipe", "/v/31.mp4", playlist(pipe), "NF: Error: refused the video from "},
        {"a garbage video", "/v/31.mp4", std::string(100000, '\x47'), "NF: Error: refused the video from "},
        {"a cut video", "/v/31.mp4", other.substr(0, other.size() / 3), "NF: Error: refused the video from "},
        {"an index of 64 MB", clNewsManager::cINFO_PATH, std::string(64u << 20, '\0'),
         "NF: Error: the answer is larger than the limit of 262144 bytes"},
        {"a caption of 200000 characters", clNewsManager::cINFO_PATH,
         index({entry(12, std::string(200000, 'W')), entry(31, "Moon Courier")}),
         "clNewsManager::mResolver -> Exception: the name at byte 4 is 200000 bytes"},
        {"a cut index", clNewsManager::cINFO_PATH, cutIndex, "clNewsManager::mResolver -> Exception: "},
    };
    const bool indexCase[] = {false, false, false, false, true, true, true};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.what);
        fs::remove_all(save());
        fs::create_directories(save());
        for (const auto& [name, bytes] : shown)
            std::ofstream(save() / name, std::ios::binary) << bytes;
        if (indexCase[i]) {
            // The last entry was shown: this launch fetches the index again.
            const auto data = clNewsFiles::mWriteData({1, 1, true, true, true});
            std::ofstream(save() / "newsdata.dat", std::ios::binary)
                .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        }
        const auto before = saves();
        serve(c.path, c.bytes);
        play();
        EXPECT_EQ(frames.size(), 300u);
        EXPECT_NE(log().find(c.refusal), std::string::npos) << log();
        const auto after = saves();
        for (const char* kept : {"video.mp4", "newsinfo.dat"})
            EXPECT_EQ(after.at(kept), before.at(kept)) << kept;
        for (const auto& [name, bytes] : after)
            EXPECT_FALSE(name.ends_with(".part")) << name;
        const nlohmann::json& last = frames.back();
        EXPECT_EQ(last["newsTile"]["videoOnScreen"], false);
        EXPECT_LE(last["newsTile"]["caption"].get<std::string>().size(), 48u);
        EXPECT_EQ(last["news"]["pData"]["pVideo"], false);
        EXPECT_EQ(last["gm"]["pPrgCtrl"], frames[150]["gm"]["pPrgCtrl"]); // the main menu runs on
        serve("/v/31.mp4", other);
        serve(clNewsManager::cINFO_PATH, index({entry(12, "Harbour Hop"), entry(31, "Moon Courier")}));
    }
}

} // namespace
