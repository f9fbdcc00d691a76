// The news manager over launches against a local server: the cycle, its edge cases and faults.
#include "tests/game/news/news_world.h"

#include <sys/stat.h>
#include <thread>

namespace {

using S = clNewsManager::enPrgCtrl;

class NewsManagerTest : public NewsWorld {};

TEST_F(NewsManagerTest, EachLaunchAfterAShowingMovesOnAndPastTheEndFetchesTheIndexAgain) {
    serveIndex({entry(12), entry(31), entry(45)});
    // One index per launch: three entries in turn, then the step past the last one leads back to 0
    // with a newly fetched index.
    const int expectedIdx[] = {0, 1, 2, 0};
    for (int launchNo = 0; launchNo < 4; ++launchNo) {
        SCOPED_TRACE(launchNo + 1);
        clNewsManager& m = launch();
        frames(8);
        ASSERT_EQ(m.pPrgCtrl, S::Ready);
        EXPECT_EQ(m.pData.pEntryIdx, expectedIdx[launchNo]);
        const std::string id =
            std::to_string(m.pEntryList.at(static_cast<std::size_t>(m.pData.pEntryIdx)).pAppID);
        EXPECT_EQ(readAll(folder / "video.mp4"), clipOf(std::stoi(id)));
        ASSERT_TRUE(m.mCanShow());
        EXPECT_EQ(m.pStoreURL, "market://details?id=game" + id);
        EXPECT_EQ(m.mGetGameTitle(), "Game " + id);
        // The flag is saved at once, not at exit. It is what makes the next launch move on; the
        // test after this one leaves the call out and stays on the same entry.
        m.mShow();
        EXPECT_TRUE(savedData().pShown);
    }
    // The index is fetched on launches 1 and 4. Game 12 comes up on the same two launches, and its
    // video is downloaded again because the file has held other clips since.
    EXPECT_EQ(requestsFor(clNewsManager::cINFO_PATH), 2);
    EXPECT_EQ(requestsFor("/v/12.mp4"), 2);
    EXPECT_TRUE(log->contains("NF: DownloadFile.OK"));
    expectNoPartFiles();
}

TEST_F(NewsManagerTest, ALaunchThatDidNotShowKeepsTheSameVideoWithoutADownload) {
    serveIndex({entry(12), entry(31)});
    // The first launch downloads the video but never calls mShow, so the saved state says not
    // shown.
    launch();
    frames(8);
    clNewsManager& m = launch();
    frames(3);
    EXPECT_EQ(m.pPrgCtrl, S::Ready);
    EXPECT_EQ(m.pData.pEntryIdx, 0);
    EXPECT_EQ(requestsFor("/v/12.mp4"), 1);
}

TEST_F(NewsManagerTest, ThisGameIsSkippedAndASingleEntryOfThisGameStepsBackToItself) {
    // Game 77 is this game. With another entry present the feed goes from index 0 to 1; alone in
    // the list, stepping on wraps round to index 0 and the entry is used after all.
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
        // The folder carries the saved state from one launch to the next, so each case has to
        // start with an empty one.
        fs::remove_all(folder);
        fs::create_directories(folder);
        serveIndex(c.index);
        clNewsManager& m = launch();
        frames(8);
        EXPECT_EQ(m.pPrgCtrl, S::Ready);
        EXPECT_EQ(m.pData.pEntryIdx, c.idx);
        // The counts run on over both cases, so a single request for the clip of game 77 also
        // shows that the first case did not fetch it.
        EXPECT_EQ(requestsFor(c.clip), 1);
    }
}

TEST_F(NewsManagerTest, AnEmptyIndexStaysInAnalizeAndShowsNothing) {
    // An index without records downloads and reads without error, but no entry index is valid in
    // it, so the feed does not get past this state.
    serveIndex({});
    clNewsManager& m = launch();
    frames(10);
    EXPECT_EQ(m.pPrgCtrl, S::Analize);
    // The line comes again while the state repeats. A lower bound is used because some of the ten
    // frames go to fetching the index.
    EXPECT_GE(log->count("clNewsfeed:Analize -> Invalid EntryIdx"), 5u);
    EXPECT_FALSE(m.mCanShow());
    EXPECT_EQ(m.mGetGameTitle(), "");
}

TEST_F(NewsManagerTest, AnEntryWithoutAStoreAddressIsNeverShowable) {
    // A text of one blank is the same as none, since texts are trimmed when the index is read.
    for (const char* store : {"", " "}) {
        SCOPED_TRACE(store);
        fs::remove_all(folder);
        fs::create_directories(folder);
        auto e = entry(12);
        e.pAndroid = store;
        serveIndex({e});
        clNewsManager& m = launch();
        frames(8);
        EXPECT_EQ(m.pPrgCtrl, S::Ready);
        // A missing address does not stop the download, unlike the refused addresses in the next
        // test; it is the showing that is held back.
        EXPECT_TRUE(m.pData.pVideo);
        EXPECT_FALSE(m.mCanShow());
        EXPECT_EQ(m.pStoreURL, "");
    }
}

// A store address the platform would refuse can never be shown: the entry is passed over, said once
// with its reason, and its video never fetched.
TEST_F(NewsManagerTest, AnEntryWhoseStoreAddressIsRefusedIsSkippedOnceWithItsReason) {
    // Two refused entries in a row: the feed has to pass both within one launch and settle on
    // index 2.
    serveIndex({entry(12, "javascript:alert(1)"), entry(31, "file:///etc/passwd"), entry(45)});
    clNewsManager& m = launch();
    frames(10);
    EXPECT_EQ(m.pPrgCtrl, S::Ready);
    EXPECT_EQ(m.pData.pEntryIdx, 2);
    ASSERT_TRUE(m.mCanShow());
    EXPECT_EQ(m.pStoreURL, "market://details?id=game45");
    // Exactly one line although ten frames ran, so passing an entry over is not repeated from
    // frame to frame.
    EXPECT_EQ(
        log->count(
            "NF: skipped entry 0 (game 12): refused address scheme \"javascript\" (only http, https and "
            "market addresses are opened)"),
        1u);
    EXPECT_EQ(
        log->count(
            "NF: skipped entry 1 (game 31): refused address scheme \"file\" (only http, https and market "
            "addresses are opened)"),
        1u);
    EXPECT_EQ(requestsFor("/v/12.mp4") + requestsFor("/v/31.mp4"), 0);

    // When none can be shown, nothing is fetched and that is said.
    fs::remove_all(folder);
    fs::create_directories(folder);
    serveIndex({entry(12, "javascript:alert(1)"), entry(31, "nothing")});
    clNewsManager& none = launch();
    frames(10);
    // This ends in Ready, not in Analize as an empty index does: there are entries, but each one
    // has been ruled out.
    EXPECT_EQ(none.pPrgCtrl, S::Ready);
    EXPECT_FALSE(none.mCanShow());
    EXPECT_TRUE(
        log->contains("NF: skipped entry 1 (game 31): \"nothing\" is not an address (only http, https and "
                      "market addresses are opened)"));
    EXPECT_EQ(log->count("NF: no entry of the index has a store address that may be opened; nothing to show"),
              1u);
    EXPECT_EQ(requestsFor("/v/12.mp4") + requestsFor("/v/31.mp4"), 0);
}

// A download replaces the file before it only once it is checked: a video must open as the tile
// plays it and show a picture, an index must read whole within its bounds. A refused one is
// logged with its reason, removed, and the old file stays, not marked as new.
TEST_F(NewsManagerTest, ADownloadThatIsRefusedLeavesTheOldFile) {
    const std::string clip = clipOf(31);
    // Opening a pipe that has no writer blocks, so a check that followed the playlist to it would
    // hang instead of failing. It lies beside the folder, not in it, because the folder is emptied
    // for each case. An old one is removed first, as mkfifo fails on an existing path.
    const fs::path fifo = folder.string() + "-pipe.ts";
    fs::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A short text that has no picture of its own and only names another file to play.
    auto playlist = [](const std::string& target) {
        return "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXT-X-MEDIA-SEQUENCE:0\n#EXTINF:10.0,\nfile://" + target +
               "\n#EXT-X-ENDLIST\n";
    };
    // The target is a whole, playable clip, so this case can fail only because the reference to a
    // local file is not accepted.
    writeAll(folder.string() + "-local.mp4", clip);
    const struct {
        const char* what;
        std::string video;
    } videos[] = {
        {"garbage", std::string(50000, 'g')},
        {"half a clip", clip.substr(0, clip.size() / 2)},
        {"a playlist naming a local clip", playlist(folder.string() + "-local.mp4")},
        {"a playlist naming a pipe", playlist(fifo.string())},
    };
    for (const auto& c : videos) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The first launch of each case fetches the proper clip of game 12, so that there is an
        // old file to be kept.
        serveIndex({entry(12), entry(31)});
        launch();
        frames(8);
        clGameRefs::pNewsManager->mShow(); // the next launch moves on to game 31
        files["/v/31.mp4"] = c.video;
        // Forgets the first launch, so that the counts below belong to the refused download alone.
        log->clear();
        clNewsManager& m = launch();
        frames(8);
        EXPECT_EQ(m.pPrgCtrl, S::Ready);
        EXPECT_EQ(m.pData.pEntryIdx, 1);
        // The index has moved on to game 31 while the file on disk is still the clip of game 12.
        // The cleared flag keeps that clip from being shown with the wrong entry's title and store
        // address.
        EXPECT_FALSE(m.pData.pVideo);
        EXPECT_FALSE(savedData().pVideo);
        EXPECT_FALSE(m.mCanShow());
        EXPECT_EQ(readAll(folder / "video.mp4"), clipOf(12));
        EXPECT_EQ(log->count("NF: DownloadFile.Error"), 1u);
        // The reason after the address depends on the case, so only the beginning of the line is
        // compared.
        bool said = false;
        for (const auto& l : log->lines())
            said =
                said || l.starts_with("NF: Error: refused the video from " + server.url("/v/31.mp4") + ": ");
        EXPECT_TRUE(said) << ::testing::PrintToString(log->lines());
        expectNoPartFiles();
    }
    fs::remove(fifo);
    fs::remove(folder.string() + "-local.mp4");

    // Single-entry indexes joined end to end are one valid index of 300 entries, which is past the
    // bound of 256.
    std::string many;
    for (int i = 0; i < 300; ++i)
        many += bytesText(clNewsFiles::mWriteInfo({entry(12)}));
    auto longName = entry(12);
    longName.pName = std::string(200000, 'n');
    // Taking five bytes off the end cuts the last store address, so its length promises more than
    // is left, while the first record stays whole.
    std::string cut = bytesText(clNewsFiles::mWriteInfo({entry(12), entry(31)}));
    cut.resize(cut.size() - 5);
    // The state tells where the refusal came from: Null when the answer arrived and reading it
    // threw, Ready when the transfer itself was refused, as for the 64,000,000 bytes against the
    // limit of 262144.
    const struct {
        const char* what;
        std::string index;
        S state;
        const char* line;
    } indexes[] = {
        {"cut in a record", cut, S::Null, "clNewsManager::mResolver -> Exception: the text at byte"},
        {"a caption of 200000 characters", bytesText(clNewsFiles::mWriteInfo({longName})), S::Null,
         "clNewsManager::mResolver -> Exception: the name at byte 4 is 200000 bytes, more than 48 characters "
         "can take"},
        {"300 entries", many, S::Null,
         "clNewsManager::mResolver -> Exception: the index holds more than 256 entries"},
        {"64 MB of 8-byte entries", std::string(64000000, '\0'), S::Ready,
         "NF: Error: the answer is larger than the limit of 262144 bytes"},
    };
    const std::string oldIndex = bytesText(clNewsFiles::mWriteInfo({entry(12), entry(31)}));
    for (const auto& c : indexes) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        writeAll(folder / "newsinfo.dat", oldIndex);
        writeAll(folder / "video.mp4", clip);
        // Index 1 is the last of the two old entries, and the step after it is what asks for a new
        // index.
        saveData(1, true, true, true); // the last entry shown: the index is fetched again
        files[clNewsManager::cINFO_PATH] = c.index;
        log->clear();
        clNewsManager& m = launch();
        frames(8);
        EXPECT_EQ(m.pPrgCtrl, c.state);
        EXPECT_TRUE(log->contains(c.line)) << ::testing::PrintToString(log->lines());
        // The index that was refused has not touched the one on disk, and the video that belongs
        // to the old index is still there too.
        EXPECT_EQ(readAll(folder / "newsinfo.dat"), oldIndex);
        EXPECT_EQ(readAll(folder / "video.mp4"), clip);
        EXPECT_FALSE(savedData().pInfo); // the next launch tries again
        expectNoPartFiles();
    }
}

TEST_F(NewsManagerTest, WithoutAServerSettingItStaysStoppedAndAsksNothing) {
    // These settings take the place of the usual ones and name no news.server, which leaves the
    // feed off; the timeout alone does not start it.
    clNewsManager& m = launch("[net]\ntimeout = 2\n");
    frames(5);
    EXPECT_EQ(m.pPrgCtrl, S::Null);
    EXPECT_EQ(log->count("NF: no news server configured (news.server); the news feed stays off"), 1u);
    EXPECT_EQ(requestsFor(clNewsManager::cINFO_PATH), 0);
    EXPECT_TRUE(fs::exists(folder / "newsdata.dat")); // the defaults, saved at creation
    // Two 4-byte numbers and three 1-byte flags.
    EXPECT_EQ(fs::file_size(folder / "newsdata.dat"), 11u);
}

// Faults: each ends in the state the feed gives, with its log line, and leaves no half file.
TEST_F(NewsManagerTest, FaultsEndInTheirStatesWithTheirLogLines) {
    // Cut inside the last text, so the transfer succeeds and it is the reading that fails.
    auto cut = clNewsFiles::mWriteInfo({entry(12), entry(31)});
    cut.resize(cut.size() - 10);
    std::vector<std::uint8_t> huge = clNewsFiles::mWriteInfo({entry(12)});
    // After one good record come the id 9 and a name length whose sixth byte adds 1 << 35.
    for (std::uint8_t b : {0x09, 0, 0, 0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01})
        huge.push_back(b); // a 2^35 length

    // Answers after 1.2 seconds, three times the timeout of 0.4 seconds set for the launches
    // below.
    handlers["/slow/newsfeed/newsinfo.dat"] = [](httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        res.set_content("late", "text/plain");
    };
    // The first address is an ordinary web address, so this shows that the scheme is checked again
    // when a redirect is followed.
    handlers["/evil/newsfeed/newsinfo.dat"] = [](httplib::Response& res) {
        res.set_redirect("file:///etc/passwd");
    };
    files["/cut/newsfeed/newsinfo.dat"] = bytesText(cut);
    files["/huge/newsfeed/newsinfo.dat"] = bytesText(huge);

    // The feed adds its own path to the server setting, so a prefix such as "/slow" picks the
    // handler or file registered above. Some lines hold just the start of the message, which is
    // why they are compared with starts_with.
    struct Case {
        const char* what;
        std::string server;
        S state;
        const char* line;
    } cases[] = {
        {"server down", "http://127.0.0.1:" + std::to_string(refusedPort()), S::Ready,
         "NF: Error: Couldn't connect"},
        {"not found", server.url("/nothing"), S::Ready, "NF: Error: the server answered 404"},
        {"too slow", server.url("/slow"), S::Ready, "NF: Error: Timeout was reached"},
        {"redirect to a file", server.url("/evil"), S::Ready,
         "NF: Error: refused redirect to \"file:///etc/passwd\""},
        {"not a web address", "file:///etc", S::Ready, "NF: Error: refused address scheme \"file\""},
        {"index cut in a record", server.url("/cut"), S::Null,
         "clNewsManager::mResolver -> Exception: the text at byte"},
        {"length prefix 2^35", server.url("/huge"), S::Null,
         "clNewsManager::mResolver -> Exception: the text length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        log->clear();
        clNewsManager& m =
            launch("news.server = \"" + c.server + "\"\n[net]\ntimeout = 0.4\nconnect_timeout = 0.4\n");
        frames(6);
        EXPECT_EQ(m.pPrgCtrl, c.state);
        bool found = false;
        for (const auto& l : log->lines())
            found = found || l.starts_with(c.line);
        EXPECT_TRUE(found) << c.line << "\n" << ::testing::PrintToString(log->lines());
        // Ready stands for a download that failed, and then no index file may exist. In the Null
        // cases the bytes did arrive and could not be read.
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
    e.pURL = "file:///etc/passwd";
    // The index itself is in order here; the fault is met one step later, when the video is to be
    // fetched.
    serveIndex({e});
    clNewsManager& m = launch();
    frames(8);
    EXPECT_EQ(m.pPrgCtrl, S::Ready);
    EXPECT_TRUE(
        log->contains("NF: Error: refused address scheme \"file\" (only http and https are fetched)"));
    EXPECT_FALSE(fs::exists(folder / "video.mp4"));
    EXPECT_FALSE(m.mCanShow());
}

// The saved flags promise an index that is missing or shorter: it is fetched again.
TEST_F(NewsManagerTest, AStateThatOutlivedItsIndexFetchesTheIndexAgain) {
    serveIndex({entry(12), entry(31)});
    // The served index has two entries, so the valid positions are 0 and 1. Position 5 is past the
    // end, -4 is before the start, and INT32_MAX is a value to which 1 cannot be added without
    // overflow. Every case must end at entry 0 of a newly fetched index.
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
        // Puts the same bytes on disk as the server gives out, so in these cases the saved
        // position or flags are at fault, not the index.
        if (c.keepIndex) writeAll(folder / "newsinfo.dat", files[clNewsManager::cINFO_PATH]);
        saveData(c.idx, c.info, c.video, c.shown);
        // Requests add up over the cases, so the check is for one more than before, not for a
        // fixed number.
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
    // Checked before a frame has run: the value read from the file is already replaced when the
    // launch returns, and the file follows later.
    EXPECT_EQ(m.pData.pVersion, 1);
    frames(8);
    EXPECT_EQ(savedData().pVersion, 1);
}

TEST_F(NewsManagerTest, ACutLocalStateOrIndexIsLoggedAndTheRestCarriesOn) {
    serveIndex({entry(12)});
    // The length is given because the text contains zero bytes, at which a plain literal would
    // end. The version is whole, but the index at byte 4 has one of its four bytes.
    writeAll(folder / "newsdata.dat", std::string("\x01\x00\x00\x00\x00", 5));
    auto cut = clNewsFiles::mWriteInfo({entry(12), entry(31)});
    // Three bytes less cut the second record's last text and leave the first record readable.
    cut.resize(cut.size() - 3);
    writeAll(folder / "newsinfo.dat", bytesText(cut));
    clNewsManager& m = launch();
    // Both files are read during the launch, so their log lines are there before the first frame.
    EXPECT_TRUE(
        log->contains("clNewsfeed::mLoadData -> Exception: the file ends inside a 4-byte number at byte 4"));
    bool infoLine = false;
    for (const auto& l : log->lines())
        infoLine = infoLine || l.starts_with("clNewsManager::mLoadInfo -> Exception: ");
    EXPECT_TRUE(infoLine);
    EXPECT_EQ(m.pEntryList.size(), 1u); // the records before the cut
    // Neither damaged file stops the feed: from the state left by the failed reads it still gets
    // to Ready.
    frames(8);
    EXPECT_EQ(m.pPrgCtrl, S::Ready);
}

} // namespace
