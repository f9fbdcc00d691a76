/*
 * A test gets an emptied folder, set as the save folder, and an HTTP server that answers from maps
 * keyed by request path. It fills those maps, mostly through serveIndex, then calls launch for an
 * engine context with a news manager in it, and frames to move that manager on. Launching again
 * replaces the context but keeps the folder and the maps, so what one run saved is what the next
 * one starts from. savedData and saveData read and write the manager's state file directly,
 * between or before launches.
 */
#pragma once
// One save folder and a local news server that a test launches the news manager against, launch
// after launch, the way the game does at each start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>

#include "engine/app/frame_loop.h"
#include "engine/app/platform.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/net/download.h"
#include "news/clNewsFiles.h"
#include "news/clNewsManager.h"
#include "shared/clGameRefs.h"
#include "tests/engine/net/local_server.h"
#include "tests/game/news/news_clips.h"

namespace fs = std::filesystem;

inline std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    // A file that cannot be opened gives an empty string, not an error.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
inline void writeAll(const fs::path& p, const std::string& s) {
    std::ofstream(p, std::ios::binary) << s;
}
inline std::string bytesText(const std::vector<std::uint8_t>& b) {
    return {b.begin(), b.end()};
}

class NewsWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs side by side out of each other's folder.
        folder =
            fs::temp_directory_path() / ("tollimere-news-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        eng::Platform::setSaveFolder(folder.string());
        server.routes().Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(mutex);
            ++requests[req.path];
            // Counted before the lookup, so a request that ends in 404 counts too. A handler wins
            // over a file at the same path, and its entry must stay in the map while it answers,
            // since it is called after the unlock.
            if (auto h = handlers.find(req.path); h != handlers.end()) {
                lock.unlock(); // a slow answer holds up no other request
                return h->second(res);
            }
            auto it = files.find(req.path);
            if (it == files.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
        // A fatal failure in SetUp keeps the test body from running without a server.
        ASSERT_GT(server.start(), 0);
    }
    void TearDown() override {
        // The world goes first, while the server and the folder its components use are still
        // there.
        world.reset();
        clGameRefs::pNewsManager.reset();
        server.stop();
        fs::remove_all(folder);
    }

    // The index the server hands out, with a clip per entry at /v/<id>.mp4.
    void serveIndex(std::vector<clNewsManager::stEntry> entries) {
        for (auto& e : entries) {
            // An entry that brings its own address keeps it, though its clip is still served under
            // its id.
            if (e.pURL.empty()) e.pURL = server.url("/v/" + std::to_string(e.pAppID) + ".mp4");
            files["/v/" + std::to_string(e.pAppID) + ".mp4"] = clipOf(e.pAppID);
        }
        files[clNewsManager::cINFO_PATH] = bytesText(clNewsFiles::mWriteInfo(entries));
    }
    static clNewsManager::stEntry entry(std::int32_t id, std::string android = "") {
        clNewsManager::stEntry e;
        e.pAppID = id;
        e.pName = "Game " + std::to_string(id);
        // Only an empty string gets the made-up store address; a blank one such as " " is kept as
        // given.
        e.pAndroid = android.empty() ? "market://details?id=game" + std::to_string(id) : android;
        return e;
    }
    int requestsFor(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex);
        return requests[path];
    }

    // A new process start: a fresh world over the same save folder, with the manager created.
    clNewsManager& launch(const std::string& settingsToml = "") {
        // The old world is gone before the next is built, as one process ends before another
        // starts.
        world.reset();
        world = std::make_unique<eng::Context>(7);
        std::string error;
        // The news key stands before [net], since TOML puts every key after a table header into
        // that table.
        const std::string base = "news.server = \"" + server.url("") + "\"\n[net]\ntimeout = 2\n";
        // Settings passed in replace the base text whole, so without a news.server line of their
        // own the manager has no server address.
        EXPECT_TRUE(world->settings().loadString(settingsToml.empty() ? base : settingsToml, error)) << error;
        auto* obj = world->scene().createObject("NewsManager");
        clNewsManager* m = obj->addComponent<clNewsManager>();
        clGameRefs::pNewsManager = eng::Ref<clNewsManager>(m);
        return *m;
    }
    // Frames as the headless driver runs them: transfers finish at each frame boundary.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            eng::runFrame(*world, 1.0f / 60);
            // Waiting here makes progress depend on the number of frames, not on the speed of the
            // transfers.
            if (auto* d = world->findService<eng::Downloader>()) d->waitIdle();
        }
    }
    clNewsManager::clData savedData() {
        const std::string b = readAll(folder / clNewsManager::cDATA_FILENAME);
        clNewsManager::clData d;
        std::string error;
        // A missing file reads as no bytes, which is short of a whole state and fails the test
        // here.
        EXPECT_TRUE(
            clNewsFiles::mReadData(reinterpret_cast<const std::uint8_t*>(b.data()), b.size(), d, error))
            << error;
        return d;
    }
    void saveData(std::int32_t idx, bool info, bool video, bool shown) {
        clNewsManager::clData d;
        d.pEntryIdx = idx;
        d.pInfo = info;
        d.pVideo = video;
        d.pShown = shown;
        writeAll(folder / clNewsManager::cDATA_FILENAME, bytesText(clNewsFiles::mWriteData(d)));
    }
    // No download left a half file under a target name.
    void expectNoPartFiles() {
        for (const auto& f : fs::directory_iterator(folder))
            EXPECT_NE(f.path().extension(), ".part") << f.path();
    }

    fs::path folder;
    LocalServer server;
    // The server's handler holds this while it looks in the maps below.
    std::mutex mutex;
    std::map<std::string, std::string> files;
    std::map<std::string, std::function<void(httplib::Response&)>> handlers; // answers that are not files
    std::map<std::string, int> requests;
    std::unique_ptr<eng::Context> world;
    eng::ScopedLogCapture log;
};
