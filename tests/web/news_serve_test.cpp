// "tollimere-tool news serve" for a page from another address: the answers say which page origins
// may read them (loopback on any port unless told otherwise), preflights get their empty answer,
// and any other origin gets no permission.
#include <gtest/gtest.h>

#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/tool_server.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own folder with a one-file feed and its own server process. A test calls
// serve before expectAllowed, because port() is 0 until a server has started.
class NewsServe : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tollimere-news-serve-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "www" / "newsfeed");
        std::ofstream(dir / "www" / "newsfeed" / "newsinfo.dat", std::ios::binary) << "index";
    }
    void TearDown() override {
        // The server goes first: stop also joins the thread that writes server.log inside dir.
        server.stop();
        fs::remove_all(dir);
    }
    bool serve(const std::vector<std::string>& extra = {}) {
        // Port 0 lets the server take a free port, which start reads from its first output line.
        // The two limits end a server whose test died before TearDown; the longest test here sends
        // 9 origins x 2 requests = 18, well under 100.
        std::vector<std::string> args{"news",      "serve", (dir / "www").string(), "--port", "0",
                                      "--seconds", "120",   "--max-requests",       "100"};
        args.insert(args.end(), extra.begin(), extra.end());
        return server.start(args, dir / "server.log");
    }
    // The allow header the server sends a GET and a preflight from `origin` ("" for none sent).
    void expectAllowed(const std::string& origin, const std::string& allowed) {
        SCOPED_TRACE("Origin: " + origin);
        httplib::Client client("127.0.0.1", server.port());
        client.set_connection_timeout(5);
        client.set_read_timeout(5);
        httplib::Headers h;
        if (!origin.empty()) h.emplace("Origin", origin);
        auto get = client.Get("/newsfeed/newsinfo.dat", h);
        // A failed ASSERT leaves only this helper, so the caller goes on with its next origin.
        ASSERT_TRUE(get);
        EXPECT_EQ(get->status, 200);
        EXPECT_EQ(get->body, "index");
        // An absent header reads as an empty string, so an empty `allowed` stands for no
        // permission sent.
        EXPECT_EQ(get->get_header_value("Access-Control-Allow-Origin"), allowed);
        // Expected for refused origins too: the answer depends on Origin, so a cache must not hand
        // one origin's answer to another.
        EXPECT_EQ(get->get_header_value("Vary"), "Origin");
        h.emplace("Access-Control-Request-Method", "GET");
        auto pre = client.Options("/newsfeed/newsinfo.dat", h);
        ASSERT_TRUE(pre);
        EXPECT_EQ(pre->status, 204);
        EXPECT_EQ(pre->body, "");
        EXPECT_EQ(pre->get_header_value("Access-Control-Allow-Origin"), allowed);
        EXPECT_NE(pre->get_header_value("Access-Control-Allow-Methods").find("GET"), std::string::npos);
    }
    fs::path dir;
    ToolServer server;
};

TEST_F(NewsServe, PagesOnLoopbackMayReadTheFeedAndNoOthers) {
    ASSERT_TRUE(serve());
    const struct {
        const char* origin;
        const char* allowed;
    } cases[] = {
        {"http://127.0.0.1:8000", "http://127.0.0.1:8000"},
        {"http://localhost:41234", "http://localhost:41234"},
        {"http://127.0.0.1", "http://127.0.0.1"},
        {"http://example.com", ""},
        {"http://127.0.0.1.example.com:8000", ""},
        {"http://localhost:8000/path", ""},
        {"https://localhost.evil:8000", ""},
        {"null", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        expectAllowed(c.origin, c.allowed);
}

TEST_F(NewsServe, TheAllowedOriginsAreTheFlagsWhenNamed) {
    ASSERT_TRUE(serve({"--allow-origin", "https://games.example", "--allow-origin", "http://10.0.0.2:8000"}));
    expectAllowed("https://games.example", "https://games.example");
    expectAllowed("http://10.0.0.2:8000", "http://10.0.0.2:8000");
    expectAllowed("http://127.0.0.1:8000", ""); // naming origins replaces the loopback default
    // An allowed origin is only a prefix of this one, so the match must cover the whole string.
    expectAllowed("https://games.example.evil", "");
}

TEST_F(NewsServe, AnyOriginWhenToldSo) {
    ASSERT_TRUE(serve({"--allow-origin", "*"}));
    expectAllowed("https://anywhere.example", "*");
}

TEST_F(NewsServe, AnOriginThatIsNoneIsABadFlag) {
    // In turn: no scheme, a trailing slash, a scheme other than http or https, and a space in the
    // host.
    for (const char* bad : {"games.example", "https://games.example/", "ftp://x", "http://a b"}) {
        SCOPED_TRACE(bad);
        // The quotes keep the value with the space one argument, and --seconds 1 bounds the run
        // should a bad value be accepted.
        const std::string cmd = std::string("'") + TOLLIMERE_BIN_DIR + "/tollimere-tool' news serve '" +
                                (dir / "www").string() + "' --port 0 --seconds 1 --allow-origin '" + bad +
                                "' >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        // WIFEXITED rules out death by a signal, which also gives a status other than zero.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << status;
    }
}

} // namespace
