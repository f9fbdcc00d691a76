// The news manager over launches against a local server: the cycle, its edge cases and faults.
#include "tests/news/news_world.h"

#include <thread>

namespace {

using S = clNewsManager::enPrgCtrl;

class NewsManagerTest : public NewsWorld {};

TEST_F(NewsManagerTest, EachLaunchAfterAShowingMovesOnAndPastTheEndFetchesTheIndexAgain) {
    serveIndex({entry(12), entry(31), entry(45)});
    // Three entries and four launches: the first three walk through 0, 1 and 2, and the fourth
    // would be 3, which is past the end, so it starts again at 0 with a new index.
    const int expectedIdx[] = {0, 1, 2, 0};
    for (int launchNo = 0; launchNo < 4; ++launchNo) {
        SCOPED_TRACE(launchNo + 1);
        clNewsManager& m = launch();
        frames(8);
        ASSERT_EQ(m.pPrgCtrl, S::Ready);
        EXPECT_EQ(m.pData.pEntryIdx, expectedIdx[launchNo]);
        // The id comes from the entry the manager picked, so the clip, store address and title
        // below must all belong to that same entry.
        const std::string id = std::to_string(m.pEntryList.at(static_cast<std::size_t>(m.pData.pEntryIdx)).pAppID);
        EXPECT_EQ(readAll(folder / "video.mp4"), "clip " + id);
        ASSERT_TRUE(m.mCanShow());
        EXPECT_EQ(m.pStoreURL, "market://details?id=game" + id);
        EXPECT_EQ(m.mGetGameTitle(), "Game " + id);
        // Showing writes the shown flag to the save folder at once. The next launch reads it there
        // and moves on; without this call it would stay on the same entry.
        m.mShow();
        EXPECT_TRUE(savedData().pShown);
    }
    // One request comes from the first launch and one from the fourth, which ran past the end.
    // Clip 12 is fetched twice for the same reason, as a new round doesn't reuse the old video.
    EXPECT_EQ(requestsFor(clNewsManager::cINFO_PATH), 2);
    EXPECT_EQ(requestsFor("/v/12.mp4"), 2);
    EXPECT_TRUE(log->contains("NF: DownloadFile.OK"));
    expectNoPartFiles();
}

TEST_F(NewsManagerTest, ALaunchThatDidNotShowKeepsTheSameVideoWithoutADownload) {
    serveIndex({entry(12), entry(31)});
    launch();
    frames(8);
    // This launch destroys the first manager, which never called mShow, so the saved state says
    // the video is there but not shown. Three frames are enough as nothing has to be downloaded.
    clNewsManager& m = launch();
    frames(3);
    EXPECT_EQ(m.pPrgCtrl, S::Ready);
    EXPECT_EQ(m.pData.pEntryIdx, 0);
    EXPECT_EQ(requestsFor("/v/12.mp4"), 1);
}

TEST_F(NewsManagerTest, ThisGameIsSkippedAndASingleEntryOfThisGameStepsBackToItself) {
    // The game under test has id 77. With 77 and 12 in the index, entry 0 is passed over for entry
    // 1; with 77 alone there is nothing to move on to, so it settles on entry 0.
    struct Case {
        std::vector<clNewsManager::stEntry> index;
        int idx;
        const char* clip;
    } cases[] = {
        {{entry(77), entry(12)}, 1, "/v/12.mp4"},
        {{entry(77)}, 0, "/v/77.mp4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        // An empty folder makes this a first start, without the state the case before saved. The
        // request counts carry on, so the single request for clip 77 also proves that the first
        // case did not fetch it.
        fs::remove_all(folder);
        fs::create_directories(folder);
        serveIndex(c.index);
        clNewsManager& m = launch();
        frames(8);
        EXPECT_EQ(m.pPrgCtrl, S::Ready);
        EXPECT_EQ(m.pData.pEntryIdx, c.idx);
        EXPECT_EQ(requestsFor(c.clip), 1);
    }
}

TEST_F(NewsManagerTest, AnEmptyIndexStaysInAnalizeAndShowsNothing) {
    serveIndex({});
    clNewsManager& m = launch();
    frames(10);
    EXPECT_EQ(m.pPrgCtrl, S::Analize);
    // The line comes again as the manager stays in this state. The first frames go to fetching the
    // index, so the test asks for at least five lines out of ten frames and not for an exact
    // number.
    EXPECT_GE(log->count("clNewsfeed:Analize -> Invalid EntryIdx"), 5u);
    EXPECT_FALSE(m.mCanShow());
    EXPECT_EQ(m.mGetGameTitle(), "");
}

TEST_F(NewsManagerTest, AnEntryWithoutAUsableStoreAddressIsNeverShowable) {
    for (const char* store : {"", " ", "javascript:alert(1)", "file:///etc/passwd"}) {
        SCOPED_TRACE(store);
        fs::remove_all(folder);
        fs::create_directories(folder);
        auto e = entry(12);
        // Set after entry() has run, because entry() replaces an empty store address with its
        // default. The single blank is trimmed to nothing when the index is read.
        e.pAndroid = store;
        serveIndex({e});
        clNewsManager& m = launch();
        frames(8);
        EXPECT_EQ(m.pPrgCtrl, S::Ready);
        // The video did arrive, so the store address is what keeps the entry from being shown.
        EXPECT_TRUE(m.pData.pVideo);
        EXPECT_FALSE(m.mCanShow());
        EXPECT_EQ(m.pStoreURL, "");
    }
}

TEST_F(NewsManagerTest, WithoutAServerSettingItStaysStoppedAndAsksNothing) {
    // Settings given here replace the default text completely, so news.server is absent and not
    // merely empty.
    clNewsManager& m = launch("[net]\ntimeout = 2\n");
    frames(5);
    EXPECT_EQ(m.pPrgCtrl, S::Null);
    // Logged once, although five frames ran.
    EXPECT_EQ(log->count("NF: no news server configured (news.server); the news feed stays off"), 1u);
    EXPECT_EQ(requestsFor(clNewsManager::cINFO_PATH), 0);
    EXPECT_TRUE(fs::exists(folder / "newsdata.dat")); // the defaults, saved at creation
    EXPECT_EQ(fs::file_size(folder / "newsdata.dat"), 11u);
}

// Faults: each ends in the state the feed gives, with its log line, and leaves no half file.
TEST_F(NewsManagerTest, FaultsEndInTheirStatesWithTheirLogLines) {
    // Ten bytes off the end fall inside the store address of the second entry, so its length
    // promises more bytes than are left.
    auto cut = clNewsFiles::mWriteInfo({entry(12), entry(31)});
    cut.resize(cut.size() - 10);
    std::vector<std::uint8_t> huge = clNewsFiles::mWriteInfo({entry(12)});
    // After one good record come the id 9 and a length whose only set bit is number 35, more than
    // 32 bits can hold.
    for (std::uint8_t b : {0x09, 0, 0, 0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}) huge.push_back(b); // a 2^35 length

    handlers["/slow/newsfeed/newsinfo.dat"] = [](httplib::Response& res) {
        // Three times the 0.4 seconds the cases below allow for a transfer, so the client gives up
        // before this answer is sent.
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        res.set_content("late", "text/plain");
    };
    handlers["/evil/newsfeed/newsinfo.dat"] = [](httplib::Response& res) { res.set_redirect("file:///etc/passwd"); };
    files["/cut/newsfeed/newsinfo.dat"] = bytesText(cut);
    files["/huge/newsfeed/newsinfo.dat"] = bytesText(huge);

    // The server address is the part in front of the index path. A download that fails ends in
    // Ready, while an index that arrives but can't be read ends in Null.
    struct Case {
        const char* what;
        std::string server;
        S state;
        const char* line;
    } cases[] = {
        {"server down", "http://127.0.0.1:" + std::to_string(refusedPort()), S::Ready, "NF: Error: Couldn't connect"},
        {"not found", server.url("/nothing"), S::Ready, "NF: Error: the server answered 404"},
        {"too slow", server.url("/slow"), S::Ready, "NF: Error: Timeout was reached"},
        {"redirect to a file", server.url("/evil"), S::Ready, "NF: Error: refused redirect to \"file:///etc/passwd\""},
        {"not a web address", "file:///etc", S::Ready, "NF: Error: refused address scheme \"file\""},
        {"index cut in a record", server.url("/cut"), S::Null, "clNewsManager::mResolver -> Exception: the text at byte"},
        {"length prefix 2^35", server.url("/huge"), S::Null, "clNewsManager::mResolver -> Exception: the text length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Without this a line logged by an earlier case could satisfy the search below.
        log->clear();
        clNewsManager& m = launch("news.server = \"" + c.server + "\"\n[net]\ntimeout = 0.4\nconnect_timeout = 0.4\n");
        frames(6);
        EXPECT_EQ(m.pPrgCtrl, c.state);
        bool found = false;
        // Just the start of a line is compared, which leaves out details such as byte positions.
        for (const auto& l : log->lines()) found = found || l.starts_with(c.line);
        EXPECT_TRUE(found) << c.line << "\n" << ::testing::PrintToString(log->lines());
        if (c.state == S::Ready) {
            EXPECT_TRUE(log->contains("NF: DownloadFile.Error"));
            EXPECT_FALSE(fs::exists(folder / "newsinfo.dat"));
        }
        EXPECT_FALSE(savedData().pInfo); // the next launch tries again
        EXPECT_FALSE(m.mCanShow());
        expectNoPartFiles();
    }
}

TEST_F(NewsManagerTest, AVideoAddressThatIsNotAWebAddressIsNeverDownloaded) {
    auto e = entry(12);
    // serveIndex fills in a clip address only where this field is empty, so this one reaches the
    // manager as it stands.
    e.pURL = "file:///etc/passwd";
    serveIndex({e});
    clNewsManager& m = launch();
    frames(8);
    EXPECT_EQ(m.pPrgCtrl, S::Ready);
    EXPECT_TRUE(log->contains("NF: Error: refused address scheme \"file\" (only http and https are fetched)"));
    EXPECT_FALSE(fs::exists(folder / "video.mp4"));
    EXPECT_FALSE(m.mCanShow());
}

// The saved flags promise an index that is missing or shorter: it is fetched again.
TEST_F(NewsManagerTest, AStateThatOutlivedItsIndexFetchesTheIndexAgain) {
    serveIndex({entry(12), entry(31)});
    // The served index has two entries, so 5 and -4 point outside it, and 1 with shown set moves
    // on to 2, just past the end. INT32_MAX with shown set has no next value, so adding one to it
    // unchecked would overflow. All cases must end at entry 0 after exactly one new index request.
    struct Case {
        const char* what;
        std::int32_t idx;
        bool info, video, shown;
        bool keepIndex;
    } cases[] = {
        {"shown, index gone", 0, true, true, true, false},
        {"no video, index gone", 0, true, false, false, false},
        {"index past a shorter list", 5, true, false, false, true},
        {"a damaged negative index", -4, true, false, false, true},
        {"a damaged index at the top", INT32_MAX, true, true, true, true},
        {"the last entry shown", 1, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The saved copy is the same as the served one, so in these cases the saved state alone
        // forces the new fetch.
        if (c.keepIndex) writeAll(folder / "newsinfo.dat", files[clNewsManager::cINFO_PATH]);
        saveData(c.idx, c.info, c.video, c.shown);
        // Requests add up over the cases, so the check is on the difference.
        const int before = requestsFor(clNewsManager::cINFO_PATH);
        clNewsManager& m = launch();
        frames(10);
        EXPECT_EQ(m.pPrgCtrl, S::Ready);
        EXPECT_EQ(m.pData.pEntryIdx, 0);
        EXPECT_EQ(requestsFor(clNewsManager::cINFO_PATH), before + 1);
        EXPECT_TRUE(m.mCanShow());
    }
}

TEST_F(NewsManagerTest, TheSavedVersionIsAlwaysRewrittenAsOne) {
    serveIndex({entry(12)});
    clNewsManager::clData d;
    d.pVersion = 42;
    writeAll(folder / "newsdata.dat", bytesText(clNewsFiles::mWriteData(d)));
    clNewsManager& m = launch();
    // No frame has run yet: creating the manager is enough to set the version in memory. The file
    // is checked after the frames.
    EXPECT_EQ(m.pData.pVersion, 1);
    frames(8);
    EXPECT_EQ(savedData().pVersion, 1);
}

TEST_F(NewsManagerTest, ACutLocalStateOrIndexIsLoggedAndTheRestCarriesOn) {
    serveIndex({entry(12)});
    // The size is given because the text holds zero bytes, which would end it early. Four bytes
    // make a whole version, and one byte is left of the four the index needs.
    writeAll(folder / "newsdata.dat", std::string("\x01\x00\x00\x00\x00", 5));
    auto cut = clNewsFiles::mWriteInfo({entry(12), entry(31)});
    // The cut lands in the last text of the second record, so the first record stays whole.
    cut.resize(cut.size() - 3);
    writeAll(folder / "newsinfo.dat", bytesText(cut));
    clNewsManager& m = launch();
    EXPECT_TRUE(log->contains("clNewsfeed::mLoadData -> Exception: the file ends inside a 4-byte number at byte 4"));
    bool infoLine = false;
    for (const auto& l : log->lines()) infoLine = infoLine || l.starts_with("clNewsManager::mLoadInfo -> Exception: ");
    EXPECT_TRUE(infoLine);
    // Checked before the first frame, since a later fetch may replace this list.
    EXPECT_EQ(m.pEntryList.size(), 1u); // the records before the cut
    frames(8);
    EXPECT_EQ(m.pPrgCtrl, S::Ready);
}

} // namespace
