/*
 * Fetches files from a web server run inside the test and checks what is left on disk. SetUp gives
 * each test a folder of its own, a target file that holds "old", routes that each end in their own
 * way, and tight limits. A test starts a fetch, lets the downloader go idle, then reads the
 * outcome and error from the handle: on success the target holds the whole body, on failure it is
 * untouched, and no partial file remains. The last test does this inside the frame loop with a
 * waiting routine.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/app/frame_loop.h"
#include "engine/core/context.h"
#include "engine/net/download.h"
#include "engine/net/url.h"
#include "local_server.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tollimere_net_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        target_ = (dir_ / "file.bin").string();
        std::ofstream(target_) << "old";
        auto& r = server_.routes();
        r.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        r.Get("/empty",
              [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
        r.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Three times the 0.5 second limit set below, so the fetch gives up well before the
            // answer.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        r.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "application/octet-stream",
                                     [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                         sink.write("0123456789", 10);
                                         return false; // the connection drops with 990 bytes still owed
                                     });
        });
        // 4000 bytes against a limit of 1000. Here the length is announced in the header, so it
        // can be refused up front; the chunked route after it announces none, and the limit has to
        // be applied to the bytes as they come in.
        r.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4000, 'x'), "application/octet-stream");
        });
        r.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [](std::size_t offset, httplib::DataSink& sink) {
                                                 // offset counts the bytes sent so far: eight pieces
                                                 // of 500, then done. The limit of 1000 is passed
                                                 // with the third piece.
                                                 if (offset >= 4000)
                                                     sink.done();
                                                 else
                                                     sink.write(std::string(500, 'x').data(), 500);
                                                 return true;
                                             });
        });
        r.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        r.Get("/to-ok", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
        r.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        // The routes are registered before the server starts. ASSERT needs a function returning
        // void, and a failure here keeps the test body from running.
        ASSERT_GT(server_.start(), 0);
        limits_.connectTimeout = 2;
        limits_.timeout = 0.5;
        limits_.maxBytes = 1000;
        limits_.maxRedirects = 3;
    }
    void TearDown() override {
        server_.stop();
        fs::remove_all(dir_);
    }
    // The handle comes back while the transfer may still run; waitIdle blocks until nothing is in
    // flight, so the outcome is settled on return.
    std::shared_ptr<eng::Download> fetchAndWait(const std::string& url) {
        auto d = downloader_.fetch(url, target_, limits_);
        downloader_.waitIdle();
        return d;
    }

    fs::path dir_;
    std::string target_;
    LocalServer server_;
    eng::DownloadLimits limits_;
    eng::Downloader downloader_;
};

struct Case {
    const char* path;
    eng::Download::Outcome outcome;
    const char* errorHas; // part of the error text ("" for success)
    const char* content;  // the target afterwards
};

TEST_F(DownloadTest, EachAnswerEndsAsItShouldAndNeverLeavesAHalfFile) {
    using O = eng::Download::Outcome;
    const Case cases[] = {
        {"/ok", O::Ok, "", "hello"},
        {"/empty", O::Ok, "", ""},
        {"/to-ok", O::Ok, "", "hello"},
        {"/missing", O::Failed, "the server answered 404", "old"},
        {"/slow", O::Failed, "Timeout", "old"},
        {"/cut", O::Failed, "", "old"},
        {"/big", O::Failed, "larger than the limit of 1000 bytes", "old"},
        {"/big-chunked", O::Failed, "larger than the limit of 1000 bytes", "old"},
        {"/to-file", O::Failed, "refused redirect to \"file:///etc/passwd\"", "old"},
        {"/loop", O::Failed, "redirect", "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The rounds share one target, and a success leaves its body there, so the old content is
        // put back first.
        std::ofstream(target_, std::ios::trunc) << "old";
        auto d = fetchAndWait(server_.url(c.path));
        ASSERT_TRUE(d->finished());
        EXPECT_EQ(d->outcome(), c.outcome) << d->error();
        // An empty errorHas matches any text, since searching for an empty string gives 0. The
        // next line is what demands an error for "/cut" and none for the successes.
        EXPECT_NE(d->error().find(c.errorHas), std::string::npos) << d->error();
        EXPECT_EQ(c.outcome == O::Ok, d->error().empty());
        EXPECT_EQ(readAll(target_), c.content);
        EXPECT_FALSE(fs::exists(target_ + ".part"));
    }
}

TEST_F(DownloadTest, ARefusedConnectionFailsWithItsReason) {
    auto d = fetchAndWait("http://127.0.0.1:" + std::to_string(refusedPort()) + "/ok");
    EXPECT_EQ(d->outcome(), eng::Download::Outcome::Failed);
    EXPECT_NE(d->error().find("connect"), std::string::npos) << d->error();
    EXPECT_EQ(readAll(target_), "old");
    EXPECT_FALSE(fs::exists(target_ + ".part"));
}

TEST_F(DownloadTest, OnlyWebAddressesAreFetchedAndOthersFailAtOnceTouchingNothing) {
    // Upper case, other schemes, no scheme at all, an empty address and a missing slash. There is
    // no waitIdle: the handle must already be finished when fetch returns.
    for (const char* url :
         {"file:///etc/passwd", "FILE:///etc/passwd", "ftp://127.0.0.1/x", "data:text/plain,hi",
          "gopher://127.0.0.1/", "dict://127.0.0.1/", "127.0.0.1:80/ok", "", "http:/ok"}) {
        SCOPED_TRACE(url);
        auto d = downloader_.fetch(url, target_, limits_);
        ASSERT_TRUE(d->finished()); // refused before any request
        EXPECT_EQ(d->outcome(), eng::Download::Outcome::Failed);
        EXPECT_FALSE(d->error().empty());
        EXPECT_EQ(downloader_.inFlight(), 0u);
        EXPECT_EQ(readAll(target_), "old");
        EXPECT_FALSE(fs::exists(target_ + ".part"));
    }
    // Each refusal says what is wrong in words a user can act on.
    const std::pair<const char*, const char*> says[] = {
        {"http:/x", "malformed address \"http:/x\" (a web address reads http://host/path)"},
        {"https://", "malformed address"},
        {"http:///etc/passwd", "malformed address"},
        {"http://a b/", "malformed address"},
        {"file:///etc/passwd", "refused address scheme \"file\" (only http and https are fetched)"},
        {"127.0.0.1:80/ok", "not a web address"},
    };
    for (const auto& [url, error] : says)
        EXPECT_EQ(downloader_.fetch(url, target_, limits_)->error().find(error), 0u) << url;
    EXPECT_TRUE(eng::isWebUrl("HTTPS://127.0.0.1/x"));
    EXPECT_EQ(eng::urlScheme("Market://details?id=x"), "market");
}

// A link planted at the partial name: the body goes to a file of the download's own.
TEST_F(DownloadTest, ALinkAtThePartialNameIsNeverFollowed) {
    const fs::path outside = dir_ / "outside.txt";
    std::ofstream(outside) << "precious";
    for (const char* path : {"/ok", "/missing"}) {
        SCOPED_TRACE(path);
        fs::remove(target_ + ".part");
        fs::create_symlink(outside, target_ + ".part");
        fetchAndWait(server_.url(path));
        EXPECT_EQ(readAll(outside), "precious");
        // symlink_status looks at the link itself. A plain check of the target would follow it,
        // and would also accept the planted link renamed into place.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target_)));
        EXPECT_FALSE(fs::exists(fs::symlink_status(target_ + ".part")));
    }
    // The last round was "/missing", so the text is still that of the "/ok" round before it.
    EXPECT_EQ(readAll(target_), "hello");
}

TEST_F(DownloadTest, AFolderThatCannotBeWrittenIsAWriteFailure) {
    // The folders no and such do not exist and are not made. The server's answer is good, so the
    // outcome is WriteFailed and not Failed.
    auto d = downloader_.fetch(server_.url("/ok"), (dir_ / "no" / "such" / "file").string(), limits_);
    downloader_.waitIdle();
    EXPECT_EQ(d->outcome(), eng::Download::Outcome::WriteFailed);
    EXPECT_NE(d->error().find("cannot create"), std::string::npos) << d->error();
}

TEST_F(DownloadTest, TheLimitsComeFromTheSettingsAndStayBounded) {
    eng::Settings s;
    std::string error;
    ASSERT_TRUE(
        s.loadString("[net]\nconnect_timeout = 3\ntimeout = 7\nmax_bytes = 123\nmax_redirects = 2\n", error));
    eng::DownloadLimits l = eng::DownloadLimits::fromSettings(s);
    EXPECT_DOUBLE_EQ(l.connectTimeout, 3);
    EXPECT_DOUBLE_EQ(l.timeout, 7);
    EXPECT_EQ(l.maxBytes, 123u);
    EXPECT_EQ(l.maxRedirects, 2);
    // Zero and negative times must not be passed on; they come back as positive values.
    ASSERT_TRUE(s.loadString("[net]\ntimeout = 0\nconnect_timeout = -1\n", error));
    l = eng::DownloadLimits::fromSettings(s);
    EXPECT_GT(l.timeout, 0);
    EXPECT_GT(l.connectTimeout, 0);
}

// A routine waiting for a download resumes in the frame after the one that started it, once the
// frame boundary has let the transfer finish: the same frame on every run.
TEST_F(DownloadTest, ACompletionArrivesOnTheMainThreadTheFrameAfterTheStart) {
    eng::Context ctx(1);
    std::int64_t resumedAt = -1;
    std::string body;
    // The lambda captures by reference, and a coroutine started from it reads those captures
    // through the lambda object. routine therefore has to stay alive until the coroutine ends;
    // calling a temporary lambda would leave it with a dangling object.
    auto routine = [&]() -> eng::Routine {
        auto d = ctx.service<eng::Downloader>().fetch(server_.url("/ok"), target_, limits_);
        co_await eng::downloaded(d);
        resumedAt = ctx.time().frameCount;
        body = readAll(target_);
    };
    eng::runFrame(ctx, 1.0f / 60);
    ctx.scheduler().start(nullptr, routine());
    const std::int64_t startedAt = ctx.time().frameCount;
    // With a start on frame N, the first waitIdle ends the transfer and the next runFrame resumes
    // the routine on N + 1. The two further rounds give a late resume the chance to be seen as a
    // wrong number rather than as -1.
    for (int i = 0; i < 3; ++i) {
        ctx.service<eng::Downloader>().waitIdle(); // what the headless driver does at each frame boundary
        eng::runFrame(ctx, 1.0f / 60);
    }
    EXPECT_EQ(resumedAt, startedAt + 1);
    EXPECT_EQ(body, "hello");
}

} // namespace
