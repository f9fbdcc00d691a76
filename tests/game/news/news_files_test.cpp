// The two news files against byte fixtures.
#include <gtest/gtest.h>

#include <vector>

#include "news/clNewsFiles.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Entry = clNewsManager::stEntry;

// Builds a text as the file holds it: its length, then its bytes. One length byte is enough up to
// 127 only, since the top bit of a length byte says that another follows; keep fixtures made with
// this short.
Bytes text(const std::string& s) {
    Bytes b{static_cast<std::uint8_t>(s.size())};
    b.insert(b.end(), s.begin(), s.end());
    return b;
}
// Builds a record by hand, independently of the writer under test: the id as four bytes, lowest
// first, then the texts in the order name, video address, iOS address, Android address. The id -3
// becomes fd ff ff ff.
Bytes record(std::int32_t id, const std::vector<std::string>& texts) {
    Bytes b{static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8),
            static_cast<std::uint8_t>(id >> 16), static_cast<std::uint8_t>(id >> 24)};
    for (const auto& t : texts) {
        Bytes x = text(t);
        b.insert(b.end(), x.begin(), x.end());
    }
    return b;
}
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(NewsDataFile, ElevenLittleEndianBytesInTheFieldOrder) {
    clNewsManager::clData d;
    d.pEntryIdx = 0x01020304;
    d.pInfo = true;
    d.pShown = true;
    // The version, left at its default of 1, takes four bytes, the index four and the flags one
    // each. The index has four different bytes and the middle flag stays false, so a changed byte
    // order or flags written in another order would show.
    const Bytes expected{1, 0, 0, 0, 4, 3, 2, 1, 1, 0, 1};
    EXPECT_EQ(clNewsFiles::mWriteData(d), expected);

    clNewsManager::clData back;
    std::string error;
    ASSERT_TRUE(clNewsFiles::mReadData(expected.data(), expected.size(), back, error)) << error;
    EXPECT_EQ(back.pEntryIdx, 0x01020304);
    EXPECT_TRUE(back.pInfo);
    EXPECT_FALSE(back.pVideo);
    EXPECT_TRUE(back.pShown);
}

TEST(NewsDataFile, AnyNonZeroByteIsTrueAndACutFileKeepsWhatWasRead) {
    // Version 9, then fe ff ff ff, which is -2 as a signed number, then two flags that are neither
    // 0 nor 1. The byte for the third flag is left out.
    const Bytes bytes{9, 0, 0, 0, 0xfe, 0xff, 0xff, 0xff, 7, 0x80};
    clNewsManager::clData d;
    std::string error;
    // A failed read still fills the fields it reached, so a caller must not take false to mean
    // that d is unchanged.
    EXPECT_FALSE(clNewsFiles::mReadData(bytes.data(), bytes.size(), d, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(d.pVersion, 9);
    EXPECT_EQ(d.pEntryIdx, -2);
    EXPECT_TRUE(d.pInfo);
    EXPECT_TRUE(d.pVideo);
    EXPECT_FALSE(d.pShown); // the default: the byte was missing
}

TEST(NewsInfoFile, RecordsBackToBackUntilTheEndTrimmed) {
    // Blanks, tabs and line breaks go from both ends of a text, while the blank inside "Harbour
    // Hop" stays. The negative id shows that ids are signed.
    const Bytes bytes = record(12, {"  Harbour Hop\t", "http://h/v.mp4 ", "", "\nmarket://details?id=x"}) +
                        record(-3, {"B", "http://h/b.mp4", "ios", ""});
    std::vector<Entry> list;
    std::string error;
    ASSERT_TRUE(clNewsFiles::mReadInfo(bytes.data(), bytes.size(), list, error)) << error;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].pAppID, 12);
    EXPECT_EQ(list[0].pName, "Harbour Hop");
    EXPECT_EQ(list[0].pURL, "http://h/v.mp4");
    EXPECT_EQ(list[0].pIOS, "");
    EXPECT_EQ(list[0].pAndroid, "market://details?id=x");
    EXPECT_EQ(list[1].pAppID, -3);
    EXPECT_EQ(list[1].pIOS, "ios");

    // Written back (already trimmed) the bytes read the same.
    const Bytes again = clNewsFiles::mWriteInfo(list);
    std::vector<Entry> list2;
    ASSERT_TRUE(clNewsFiles::mReadInfo(again.data(), again.size(), list2, error));
    EXPECT_EQ(list2.size(), 2u);
    // The expected bytes are built from the trimmed texts, so trimming happens once on reading and
    // a second round changes nothing.
    EXPECT_EQ(again, record(12, {"Harbour Hop", "http://h/v.mp4", "", "market://details?id=x"}) +
                         record(-3, {"B", "http://h/b.mp4", "ios", ""}));
}

// The format has no header and no record count, so zero bytes are a valid index of zero records,
// even with a null pointer.
TEST(NewsInfoFile, AnEmptyFileIsAnEmptyIndex) {
    std::vector<Entry> list;
    std::string error;
    EXPECT_TRUE(clNewsFiles::mReadInfo(nullptr, 0, list, error));
    EXPECT_TRUE(list.empty());
}

TEST(NewsInfoFile, LongTextsUseSeveralLengthGroups) {
    // 9 characters and 291 more make 300, which is too much for the seven bits of one length byte.
    const std::string url = "http://h/" + std::string(291, 'n');
    Entry e;
    e.pAppID = 5;
    e.pURL = url;
    const Bytes b = clNewsFiles::mWriteInfo({e});
    // Bytes 0 to 3 are the id, so the name's length is at 4 and the address length starts at 5.
    EXPECT_EQ(b[4], 0);    // the empty name
    EXPECT_EQ(b[5], 0xac); // 300 = 0b10'0101100: low group 0x2c with the "more" bit
    // The second group is 300 >> 7 = 2, and 2 * 128 + 44 gives 300 again.
    EXPECT_EQ(b[6], 0x02);
    std::vector<Entry> list;
    std::string error;
    ASSERT_TRUE(clNewsFiles::mReadInfo(b.data(), b.size(), list, error)) << error;
    EXPECT_EQ(list.at(0).pURL, url);
}

// An index from outside is bounded: its size, its entries and each text. Past a bound it is a
// read failure that keeps the records before; at the bound it reads.
TEST(NewsInfoFile, AnIndexPastItsBoundsIsAReadFailure) {
    // Records simply follow one another, so joining n outputs of one entry gives the same kind of
    // file as one list of n.
    auto entries = [](std::size_t n, Entry e) {
        Bytes b;
        for (std::size_t i = 0; i < n; ++i)
            b = b + clNewsFiles::mWriteInfo({e});
        return b;
    };
    // Takes the field to fill as a pointer to member. The other texts stay empty and use one
    // length byte each, which is why the errors below name byte 4 for the name, 5 for the video, 6
    // for iOS and 7 for the store.
    auto with = [](std::string Entry::*field, std::size_t length) {
        Entry e;
        e.pAppID = 3;
        e.*field = std::string(length, 'x');
        return e;
    };
    // This record takes 4 + 1 + 4 + 3 = 12 bytes, so the name length of a record after it is at
    // byte 12 + 4 = 16.
    const Entry plain = with(&Entry::pName, 4);
    const std::size_t name = clNewsFiles::cMAX_NAME_CHARACTERS,
                      address = clNewsFiles::cMAX_ADDRESS_CHARACTERS;
    struct Case {
        const char* what;
        Bytes bytes;
        std::size_t kept;
        const char* errorHas; // none: it reads
    } cases[] = {
        {"a name at the bound", entries(1, with(&Entry::pName, name)), 1, nullptr},
        {"a name past it", entries(1, plain) + entries(1, with(&Entry::pName, name + 1)), 1,
         "the name at byte 16 has 49 characters, more than the 48 it may hold"},
        {"a name of 48 four-byte characters",
         [&] {
             // The bound counts characters, not bytes: 48 of four bytes each are 192 bytes and
             // still read. A text of more than 192 bytes cannot fit whatever it holds.
             Entry e = plain;
             e.pName.clear();
             for (std::size_t i = 0; i < name; ++i)
                 e.pName += "\xf0\x9f\x8c\x8a";
             return entries(1, e);
         }(),
         1, nullptr},
        {"a caption of 200000 characters", entries(1, with(&Entry::pName, 200000)), 0,
         "the name at byte 4 is 200000 bytes, more than 48 characters can take"},
        {"addresses at the bound",
         entries(1, with(&Entry::pURL, address)) + entries(1, with(&Entry::pIOS, address)) +
             entries(1, with(&Entry::pAndroid, address)),
         3, nullptr},
        {"a video address past it", entries(1, with(&Entry::pURL, address + 1)), 0,
         "the video address at byte 5"},
        {"an iOS address past it", entries(1, with(&Entry::pIOS, address + 1)), 0,
         "the iOS store address at byte 6"},
        {"a store address past it", entries(1, with(&Entry::pAndroid, address + 1)), 0,
         "the store address at byte 7"},
        {"as many entries as may be", entries(clNewsFiles::cMAX_ENTRIES, plain), clNewsFiles::cMAX_ENTRIES,
         nullptr},
        {"one more", entries(clNewsFiles::cMAX_ENTRIES + 1, plain), clNewsFiles::cMAX_ENTRIES,
         "the index holds more than 256 entries"},
        {"8-byte entries filling 64 MB", Bytes(64u << 20, 0), 0,
         "the index is 67108864 bytes, more than the 262144"},
    };
    // The size of the whole index is judged before its records, so the 64 MB case keeps none,
    // although its zero bytes would form valid 8-byte entries.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Entry> list;
        std::string error;
        EXPECT_EQ(clNewsFiles::mReadInfo(c.bytes.data(), c.bytes.size(), list, error), c.errorHas == nullptr)
            << error;
        if (c.errorHas) {
            EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
        }
        EXPECT_EQ(list.size(), c.kept);
    }
}

TEST(NewsInfoFile, BrokenBytesAreReadFailuresThatKeepTheRecordsBefore) {
    const Bytes good = record(1, {"A", "http://a", "", "market://a"});
    // Each tail follows a whole record. Five groups of 0x80 and a 1 give 1 << 35. The groups ff ff
    // ff ff 0f give 2^32 - 1, also too long, but with 07 at the end the value is 2^31 - 1, which
    // passes that limit and fails against the single byte left.
    struct Case {
        const char* what;
        Bytes tail;
        const char* errorHas;
    } cases[] = {
        {"cut inside the id", {1, 2}, "ends inside a 4-byte number"},
        {"cut inside a record", Bytes(record(2, {"B", "http://b"})), "ends inside a text length"},
        {"cut inside a text", Bytes{2, 0, 0, 0, 9, 'a', 'b'}, "says 9 bytes but only 2 are left"},
        {"a length of 2^35", Bytes{2, 0, 0, 0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, "too long"},
        {"a length past 2^31", Bytes{2, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0x0f}, "too long"},
        {"a length that never ends", Bytes{2, 0, 0, 0, 0xff, 0xff}, "ends inside a text length"},
        {"a huge length with few bytes", Bytes{2, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0x07, 'x'},
         "only 1 are left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes bytes = good + c.tail;
        std::vector<Entry> list;
        std::string error;
        EXPECT_FALSE(clNewsFiles::mReadInfo(bytes.data(), bytes.size(), list, error));
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
        // Stops the case here if the first record was lost, since list[0] would then not exist.
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].pName, "A");
    }
}

TEST(NewsInfoFile, BrokenUtf8BecomesTheReplacementCharacter) {
    // The byte ff cannot occur in UTF-8, c3 lacks its second byte, and e2 82 lacks its third. Each
    // bad byte gives its own replacement character, so the last text turns into two; the complete
    // pair c3 a9 is kept.
    const Bytes bytes = record(1, {std::string("ok\xff\xc3", 4), std::string("\xc3\xa9", 2), "\xe2\x82", ""});
    std::vector<Entry> list;
    std::string error;
    ASSERT_TRUE(clNewsFiles::mReadInfo(bytes.data(), bytes.size(), list, error)) << error;
    EXPECT_EQ(list[0].pName, "ok\xef\xbf\xbd\xef\xbf\xbd");
    EXPECT_EQ(list[0].pURL, "\xc3\xa9");
    EXPECT_EQ(list[0].pIOS, "\xef\xbf\xbd\xef\xbf\xbd");
}

} // namespace
