// "tollimere-tool web serve": the web build's folder on a free loopback port with the types a
// browser needs, nothing outside the folder, and the bounds that stop it by itself.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <httplib.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/tool_server.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a small web folder and a server process of its own. Tests call serve first,
// since the port is known only once start has read the server's first line.
class WebServe : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart, and the test name does so
        // for tests within one program.
        dir = fs::temp_directory_path() / ("tollimere-web-serve-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "www" / "sub");
        // Each file holds its own name, so a response body shows which file was really served.
        for (const char* name : {"index.html", "tollimere.js", "tollimere.wasm", "tollimere.data",
                                 "manifest.webmanifest", "sw.js", "icon-192.png", "sub/a.json"})
            std::ofstream(dir / "www" / name, std::ios::binary) << "contents of " << name;
        // Placed beside www rather than in it: one step up from the served folder reaches it,
        // which is what the traversal test tries.
        std::ofstream(dir / "secret.txt") << "outside the served folder";
    }
    void TearDown() override {
        // Must come before the removal, as the log thread writes into dir until stop has joined
        // it.
        server.stop();
        fs::remove_all(dir);
    }
    bool serve(const std::vector<std::string>& extra = {}) {
        // Only time bounds the server by default; a test that wants a request limit passes it in
        // `extra`, which goes after these arguments.
        std::vector<std::string> args{"web",       "serve", (dir / "www").string(), "--port", "0",
                                      "--seconds", "120"};
        args.insert(args.end(), extra.begin(), extra.end());
        return server.start(args, dir / "server.log");
    }
    fs::path dir;
    ToolServer server;
};

TEST_F(WebServe, ServesEachFileWithTheTypeABrowserNeeds) {
    ASSERT_TRUE(serve());
    httplib::Client client("127.0.0.1", server.port());
    const struct {
        const char* path;
        const char* body;
        const char* type;
    } cases[] = {
        {"/", "contents of index.html", "text/html; charset=utf-8"},
        {"/index.html", "contents of index.html", "text/html; charset=utf-8"},
        {"/tollimere.js", "contents of tollimere.js", "text/javascript; charset=utf-8"},
        {"/tollimere.wasm", "contents of tollimere.wasm", "application/wasm"},
        {"/tollimere.data", "contents of tollimere.data", "application/octet-stream"},
        // The manifest by its own type; the service worker must be script to be registered.
        {"/manifest.webmanifest", "contents of manifest.webmanifest", "application/manifest+json"},
        {"/sw.js", "contents of sw.js", "text/javascript; charset=utf-8"},
        {"/icon-192.png", "contents of icon-192.png", "image/png"},
        {"/sub/a.json", "contents of sub/a.json", "application/json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto res = client.Get(c.path);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(res->body, c.body);
        EXPECT_EQ(res->get_header_value("Content-Type"), c.type);
        // no-cache lets a browser keep a copy but makes it ask again before each use, so a rebuilt
        // file is picked up.
        EXPECT_EQ(res->get_header_value("Cache-Control"), "no-cache");
    }
}

TEST_F(WebServe, ServesNothingOutsideItsFolder) {
    ASSERT_TRUE(serve());
    httplib::Client client("127.0.0.1", server.port());
    // Climbs out directly, through a real subfolder and with percent-encoded dots; then a file
    // that does not exist and a folder, neither of which may answer 200.
    for (const char* path :
         {"/../secret.txt", "/sub/../../secret.txt", "/%2e%2e/secret.txt", "/missing.wasm", "/sub"}) {
        SCOPED_TRACE(path);
        auto res = client.Get(path);
        ASSERT_TRUE(res);
        EXPECT_NE(res->status, 200);
        // Checked besides the status, so that an error answer carrying the file's text would fail
        // too.
        EXPECT_EQ(res->body.find("outside the served folder"), std::string::npos);
    }
}

// Loopback unless the user names another address: this machine's other addresses find no server.
TEST_F(WebServe, ListensOnLoopbackOnly) {
    ASSERT_TRUE(serve());
    EXPECT_EQ(server.base(), "http://127.0.0.1:" + std::to_string(server.port()));
    ifaddrs* list = nullptr;
    ASSERT_EQ(::getifaddrs(&list), 0);
    int tried = 0;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // An interface may have no address at all, so the null check must come before the family
        // is read.
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
        char text[INET_ADDRSTRLEN];
        ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr, text, sizeof text);
        if (std::string(text).rfind("127.", 0) == 0) continue;
        SCOPED_TRACE(text);
        httplib::Client other(text, server.port());
        // An address that drops packets instead of refusing would otherwise hold the test up for
        // the client's longer default.
        other.set_connection_timeout(2, 0);
        // The result is false when no response came at all; even an error status would count as a
        // server found.
        EXPECT_FALSE(other.Get("/index.html"));
        ++tried;
    }
    ::freeifaddrs(list);
    // With no other address the loop has checked nothing, so the test reports a skip rather than a
    // pass.
    if (tried == 0) GTEST_SKIP() << "this machine has no address but loopback";
}

TEST_F(WebServe, StopsByItselfAfterItsRequests) {
    ASSERT_TRUE(serve({"--max-requests", "3"}));
    httplib::Client client("127.0.0.1", server.port());
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(client.Get("/index.html"));
    // wait must come before log(): it returns after the process has ended and the log thread has
    // drained the pipe, so the closing line is in the file. It blocks without a limit of its own,
    // relying on the server's 120 seconds if the request count fails to stop it.
    EXPECT_EQ(server.wait(), 0);
    EXPECT_NE(server.log().find("web serve: stopped after 3 requests"), std::string::npos);
}

TEST_F(WebServe, AFolderThatIsNotThereIsAClearError) {
    // Run through the shell, because ToolServer captures only standard output and the message is
    // expected on standard error. The 5 seconds bound the run if the missing folder is accepted.
    const std::string cmd = std::string("'") + TOLLIMERE_BIN_DIR + "/tollimere-tool' web serve '" +
                            (dir / "none").string() + "' --port 0 --seconds 5 2>'" +
                            (dir / "err.txt").string() + "'";
    EXPECT_NE(std::system(cmd.c_str()), 0);
    std::ifstream in(dir / "err.txt");
    const std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(err.find("is not a folder"), std::string::npos) << err;
}

} // namespace
