// The generic reader: one hand-made fixture per record kind, and every malformed form.
#include "level/nrbf/clNrbfReader.h"
#include "nrbf_bytes.h"

#include <gtest/gtest.h>

namespace {

// Errors pass through as clNrbfError, which fails the calling test.
clNrbfGraph read(const NrbfBytes& b) {
    return clNrbfReader::mRead(b.data);
}

// A root class "Point" with members a, b (Int32): the smallest complete graph.
NrbfBytes pointGraph() {
    NrbfBytes b;
    b.header(1).library(2, "Any.Library, Version=9.9").intClass(1, "Point", {"a", "b"}).i32(7).i32(-3).end();
    return b;
}

TEST(NrbfReader, HeaderLibraryAndClassWithMembersAndTypes) {
    const clNrbfGraph g = read(pointGraph());
    ASSERT_EQ(g.pRootId, 1);
    ASSERT_EQ(g.pLibraries.size(), 1u);
    EXPECT_EQ(g.pLibraries[0].pName, "Any.Library, Version=9.9");
    const stNrbfObject* root = g.mFind(1);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(g.mClass(*root).pName, "Point");
    EXPECT_FALSE(g.mClass(*root).pSystem);
    ASSERT_EQ(g.mValues(*root).size(), 2u);
    EXPECT_EQ(g.mValues(*root)[g.mMemberIndex(*root, "b")].pInt, -3);
    // A name the class does not have gives -1, so the index must be checked before it is used on
    // the values.
    EXPECT_EQ(g.mMemberIndex(*root, "c"), -1);
}

TEST(NrbfReader, EveryPrimitiveType) {
    NrbfBytes b;
    // Fourteen members named a to n, each of a different primitive type.
    b.header(1).library(2, "L").u8(5).i32(1).str("All").i32(14);
    for (int i = 0; i < 14; ++i)
        b.str(std::string(1, static_cast<char>('a' + i)));
    for (int i = 0; i < 14; ++i)
        b.u8(0);
    // Type codes 1 to 15 without 4, which the format leaves out. The number after them is the
    // library id.
    b.bytes({1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}).i32(2);
    // The widths vary: a Char takes as many bytes as its UTF-8 form, here two for U+00E9, and a
    // Decimal is stored as a length-prefixed string.
    b.u8(1)
        .u8(200)
        .bytes({0xC3, 0xA9})
        .str("1.5")
        .bytes({0, 0, 0, 0, 0, 0, 0xF8, 0x3F}); // true, 200, e-acute, "1.5", 1.5
    b.bytes({0xFE, 0xFF}).i32(-5).bytes({0, 0, 0, 0, 0, 0, 0, 0x80}).u8(0x80).f32(0.25f); // Int16 -2, Int32,
                                                                                          // Int64 min, SByte
    b.bytes({1, 0, 0, 0, 0, 0, 0, 0}).bytes({2, 0, 0, 0, 0, 0, 0, 0}).bytes({0xFF, 0xFF}).i32(-1).end();
    const clNrbfGraph g = read(b);
    const auto v = g.mValues(*g.mFind(1));
    ASSERT_EQ(v.size(), 14u);
    EXPECT_EQ(v[0].pInt, 1);
    EXPECT_EQ(v[1].pUInt, 200u);
    // A Char is kept as its code point, not as its bytes.
    EXPECT_EQ(v[2].pInt, 0xE9);
    EXPECT_EQ(v[3].pPrimitive, enNrbfPrimitive::Decimal);
    EXPECT_EQ(v[4].pReal, 1.5);
    EXPECT_EQ(v[5].pInt, -2);
    EXPECT_EQ(v[6].pInt, -5);
    EXPECT_EQ(v[7].pInt, INT64_MIN);
    // Signed types must be sign-extended into the wide field: the single byte 80 is -128, not 128.
    EXPECT_EQ(v[8].pInt, -128);
    EXPECT_EQ(v[9].pReal, 0.25);
    EXPECT_EQ(v[10].pInt, 1);
    EXPECT_EQ(v[11].pInt, 2);
    EXPECT_EQ(v[12].pUInt, 0xFFFFu);
    EXPECT_EQ(v[13].pUInt, 0xFFFFFFFFu);
}

TEST(NrbfReader, SystemClassWithMembersAndTypes) {
    NrbfBytes b;
    // A system class has no library, so the 0 passed here is never written.
    b.header(1)
        .intClass(1, "System.Collections.Generic.List`1[[X]]", {"_size", "_version"}, 0, true)
        .i32(3)
        .i32(4)
        .end();
    const clNrbfGraph g = read(b);
    EXPECT_TRUE(g.mClass(*g.mFind(1)).pSystem);
    EXPECT_EQ(g.mValues(*g.mFind(1))[0].pInt, 3);
}

TEST(NrbfReader, ClassWithIdReusesEarlierMetadata) {
    NrbfBytes b;
    // Two members of binary type 4, a class. The next line gives each one's class name and library
    // id, then the library of Pair itself.
    b.header(1).library(2, "L").u8(5).i32(1).str("Pair").i32(2).str("x").str("y").u8(4).u8(4);
    b.str("Point").i32(2).str("Point").i32(2).i32(2);
    b.intClass(-3, "Point", {"a", "b"}).i32(1).i32(2); // x: inline, full metadata
    // The second number is the id of the object that carried the metadata, so only values follow.
    // That object may itself be an inline one.
    b.classWithId(-4, -3).i32(5).i32(6).end();         // y: inline, by id
    const clNrbfGraph g = read(b);
    const auto pair = g.mValues(*g.mFind(1));
    // An inline object is stored like any other, and the member holds a reference to its id, here
    // -4.
    const stNrbfObject* y = g.mFind(pair[1].pRef);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(g.mClass(*y).pName, "Point");
    EXPECT_EQ(g.mValues(*y)[1].pInt, 6);
}

TEST(NrbfReader, BinaryArrayOfPrimitivesAndRectangular) {
    NrbfBytes b;
    b.header(1)
        .intArray(1, {4, 5, 6})
        .u8(7)
        .i32(2)
        .u8(2)
        .i32(2)
        .i32(2)
        .i32(2)
        .u8(0)
        .u8(2)
        .bytes({1, 2, 3, 4})
        .end();
    const clNrbfGraph g = read(b);
    const stNrbfObject& a = *g.mFind(1);
    ASSERT_TRUE(a.pIsArray);
    EXPECT_EQ(a.pLength, 3u);
    EXPECT_EQ(g.mValues(a)[2].pInt, 6);
    const stNrbfObject& r = *g.mFind(2);
    EXPECT_EQ(r.pLengths, (std::vector<std::int32_t>{2, 2}));
    // The slot count is the product of the lengths.
    EXPECT_EQ(r.pLength, 4u);
}

TEST(NrbfReader, MemberReferencesInEitherOrderAndShared) {
    NrbfBytes b;
    b.header(1).library(2, "L").u8(5).i32(1).str("Two").i32(2).str("p").str("q").u8(2).u8(2).i32(2);
    // The reader must accept an id it has not met yet and can judge it only when the stream has
    // ended.
    b.ref(5).ref(5); // both members name an object that comes later
    b.intClass(5, "Point", {"a", "b"}).i32(1).i32(2).end();
    const clNrbfGraph g = read(b);
    const auto two = g.mValues(*g.mFind(1));
    EXPECT_EQ(two[0].pRef, 5);
    EXPECT_EQ(two[1].pRef, 5);
    EXPECT_NE(g.mFind(5), nullptr);
}

TEST(NrbfReader, NullRecordsInArraysKeepTheirRuns) {
    NrbfBytes c;
    // The runs add up to the declared length: 1 null, 200 by the record with a one-byte count, 398
    // by the one with a four-byte count, and 1 object make 600.
    c.header(1)
        .library(2, "L")
        .classArray(1, 600, "Point")
        .null()
        .u8(13)
        .u8(200)
        .u8(14)
        .i32(398)
        .intClass(-2, "Point", {"a"})
        .i32(9)
        .end();
    const clNrbfGraph g = read(c);
    const auto v = g.mValues(*g.mFind(1));
    // Four stored values stand for 600 slots. The index into the values is therefore not the slot
    // number, and a caller has to add up pCount to find one.
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].pCount, 1u);
    EXPECT_EQ(v[1].pCount, 200u);
    EXPECT_EQ(v[2].pCount, 398u);
    EXPECT_EQ(v[3].pKind, stNrbfValue::enKind::Reference);
    EXPECT_EQ(v[0].pKind, stNrbfValue::enKind::Null);
}

TEST(NrbfReader, LibraryMayPrecedeAnInlineObject) {
    NrbfBytes b;
    b.header(1)
        .library(2, "L")
        .library(3, "M")
        .u8(5)
        .i32(1)
        .str("Box")
        .i32(1)
        .str("v")
        .u8(4)
        .str("P")
        .i32(3)
        .i32(2);
    // The library record stands where the member's value is due, and the object after it is still
    // taken as that value. Its class names library 4 although the member was declared with library
    // 3, and this is accepted.
    b.library(4, "Other").intClass(-5, "P", {"a"}, 4).i32(1).end();
    const clNrbfGraph g = read(b);
    EXPECT_EQ(g.pLibraries.size(), 3u);
    // Classes are kept in the order of their metadata, so the last one is P.
    EXPECT_EQ(g.pClasses.back().pLibraryId, 4);
}

TEST(NrbfReader, ObjectNullAsMember) {
    NrbfBytes b;
    // Binary type 2, a plain object, adds no further type information, so the library id follows
    // at once.
    b.header(1).library(2, "L").u8(5).i32(1).str("Box").i32(1).str("v").u8(2).i32(2).null().end();
    const clNrbfGraph g = read(b);
    EXPECT_EQ(g.mValues(*g.mFind(1))[0].pKind, stNrbfValue::enKind::Null);
}

// The offset is the exact position the error must report: the field or record at fault, not the
// place where reading stopped.
struct BadCase {
    std::string name;
    NrbfBytes bytes;
    std::size_t offset;
    const char* message;
};

// Most offsets below count on from these 24 bytes, so a change to this prefix shifts them all.
NrbfBytes afterHeader() {
    NrbfBytes b;
    b.header(1).library(2, "L");
    return b; // 17 + 7 = 24 bytes
}

std::vector<BadCase> badCases() {
    std::vector<BadCase> cases;
    auto add = [&](std::string name, NrbfBytes b, std::size_t offset, const char* message) {
        cases.push_back({std::move(name), std::move(b), offset, message});
    };
    add("empty", NrbfBytes{}, 0, "expected the serialization header");
    add("no header", NrbfBytes{}.u8(12), 0,
        "expected the serialization header (kind 0), found record kind 12 (binary library)");
    // The major version stands at byte 9, after the kind byte, the root id and the header id.
    add("version 2", NrbfBytes{}.u8(0).i32(1).i32(-1).i32(2).i32(0).end(), 9,
        "expected format version 1.0, found 2.0");
    // Kinds that may not stand at the top level after the header, along with numbers that are no
    // known kind.
    for (std::uint8_t kind : {2, 3, 6, 8, 15, 16, 17, 21, 22, 99}) {
        add("record kind " + std::to_string(kind), afterHeader().u8(kind).i32(1), 24,
            "expected an object record, a binary library or the message end, found record kind");
    }
    add("reference at top level", afterHeader().ref(1), 24, "found record kind 9 (member reference)");
    // The class metadata takes 18 bytes after the 24, so the member's value starts at 42. The next
    // two cases use the same layout.
    add("null multiple in a member",
        afterHeader().u8(5).i32(1).str("B").i32(1).str("v").u8(2).i32(2).u8(13).u8(2), 42,
        "outside an array");
    add("string in a member",
        afterHeader().u8(5).i32(1).str("B").i32(1).str("v").u8(1).i32(2).u8(6).i32(3).str("x"), 42,
        "found record kind 6 (binary object string)");
    // Only the end of the stream proves that 77 is missing, yet the error points back at the
    // record that used it.
    add("dangling reference", afterHeader().u8(5).i32(1).str("B").i32(1).str("v").u8(2).i32(2).ref(77).end(),
        42, "reference to object 77, which the data never defines");
    // The error points at the root id in the header, at byte 1, since no later byte is wrong in
    // itself.
    add("root never defined", afterHeader().intClass(3, "P", {"a"}).i32(1).end(), 1,
        "the root object 1 is never defined");
    // The first class takes 19 bytes of metadata and 4 of value, so the second one starts at 24 +
    // 23 = 47.
    add("id used twice", afterHeader().intClass(1, "P", {"a"}).i32(1).intClass(1, "Q", {"a"}).i32(1).end(),
        47, "object id 1 is used twice");
    add("undeclared library", NrbfBytes{}.header(1).intClass(1, "P", {"a"}, 5).i32(1).end(), 32,
        "expected a library id declared earlier, found 5");
    add("library declared twice", afterHeader().library(2, "M"), 25, "library id 2 is declared twice");
    add("unknown metadata id", afterHeader().classWithId(1, 42).end(), 29,
        "expected the id of an earlier object with class metadata, found 42");
    // The count is compared with the bytes that are left, so a huge number is refused before any
    // name is read.
    add("member count beyond the data", afterHeader().u8(5).i32(1).str("P").i32(1000000000).end(), 31,
        "the member count 1000000000 is more than the remaining");
    add("negative member count", afterHeader().u8(5).i32(1).str("P").i32(-1), 31, "found the negative -1");
    // The prefix 90 4E means 16 + 78 * 128 = 10000 bytes. The error gives the start of the prefix.
    add("name longer than the data", afterHeader().u8(5).i32(1).u8(0x90).u8(0x4E), 29,
        "runs past the end of the data");
    // All five bytes have the continuation bit set, so the length would go on into a sixth byte.
    add("name length of six bytes", afterHeader().u8(5).i32(1).bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), 29,
        "exceeds 2^31 - 1");
    add("bad binary type", afterHeader().u8(5).i32(1).str("P").i32(1).str("a").u8(9), 37,
        "a binary type 0-7");
    // The binary type at byte 37 is fine here, and the primitive code after it is the one in
    // error.
    add("bad primitive type", afterHeader().u8(5).i32(1).str("P").i32(1).str("a").u8(0).u8(4), 38,
        "primitive type 1-16 but 4");
    // A million Int32 values would need 4,000,000 bytes where 4 are left. The offset is where the
    // values begin.
    add("primitive array beyond the data",
        afterHeader().u8(7).i32(1).u8(0).i32(1).i32(1000000).u8(0).u8(8).i32(1), 40,
        "an array of 1000000 Int32 values is more than the remaining");
    add("negative array length", afterHeader().u8(7).i32(1).u8(0).i32(1).i32(-4), 34,
        "found the negative -4");
    add("array shape", afterHeader().u8(7).i32(1).u8(6), 29, "expected an array shape 0-5, found 6");
    add("array rank", afterHeader().u8(7).i32(1).u8(0).i32(2), 30,
        "a single or jagged array must have rank 1");
    // 70000 * 70000 is 4.9 billion. Each length is valid alone, so the error appears at the second
    // one.
    add("array slots overflow", afterHeader().u8(7).i32(1).u8(2).i32(2).i32(70000).i32(70000), 38,
        "more than 2^31 - 1 slots");
    // The array's start takes 21 bytes, the run's kind stands at 45 and its count at 46. One null
    // more than the 3 slots is too many.
    add("null run longer than the array", afterHeader().classArray(1, 3, "P").u8(13).u8(4), 46,
        "a run of 4 nulls does not fit the array's remaining 3 slots");
    // A run of 0 would fill no slot, so it is refused and not skipped.
    add("empty null run", afterHeader().classArray(1, 3, "P").u8(14).i32(0), 46, "a run of 0 nulls");
    // No UTF-8 sequence can start with the byte FF.
    add("bad UTF-8 char", afterHeader().u8(5).i32(1).str("P").i32(1).str("a").u8(0).u8(3).i32(2).u8(0xFF), 43,
        "expected a UTF-8 Char");
    add("data after the end", NrbfBytes(pointGraph()).u8(0), 83,
        "expected the end of the data after the message end");
    // The data ends just where another record must start, so the missing message end shows up as
    // one missing byte.
    add("no message end", afterHeader().intClass(1, "P", {"a"}).i32(1), 47, "expected a record (1 bytes)");
    return cases;
}

TEST(NrbfReader, MalformedStreamsNameTheOffsetAndWhatWasExpected) {
    for (const auto& c : badCases()) {
        SCOPED_TRACE(c.name);
        try {
            clNrbfReader::mRead(c.bytes.data);
            // Reached only if no exception came, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const clNrbfError& e) {
            EXPECT_EQ(e.mOffset(), c.offset) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // The offset must also open the text itself, so that the two cannot disagree.
            EXPECT_EQ(std::string(e.what()).rfind("byte offset " + std::to_string(c.offset) + ": ", 0), 0u)
                << e.what();
        }
    }
}

TEST(NrbfReader, InlineObjectsNestedTooDeeplyAreRefused) {
    // A class whose one member is itself, given inline again and again.
    NrbfBytes b;
    b.header(1).library(2, "L").u8(5).i32(1).str("R").i32(1).str("r").u8(4).str("R").i32(2).i32(2);
    // Each record uses the metadata of object 1 and leaves its only member to the next record, so
    // every step goes one level deeper.
    for (int i = 0; i < 100; ++i)
        b.classWithId(-(i + 2), 1);
    // Taken before the closing null, so an offset below it shows that the reader gave up inside
    // the nested records and not at their end.
    const std::size_t deep = b.data.size();
    b.null().end();
    try {
        clNrbfReader::mRead(b.data);
        ADD_FAILURE() << "accepted";
    } catch (const clNrbfError& e) {
        EXPECT_NE(std::string(e.what()).find("nest deeper than 64"), std::string::npos) << e.what();
        EXPECT_LT(e.mOffset(), deep);
    }
}

TEST(NrbfReader, EveryTruncationIsAnError) {
    // One graph with plain values and one with null runs, so cuts fall inside both forms of run
    // record as well.
    for (const NrbfBytes& whole : {pointGraph(), NrbfBytes(afterHeader())
                                                     .classArray(1, 600, "P")
                                                     .null()
                                                     .u8(13)
                                                     .u8(200)
                                                     .u8(14)
                                                     .i32(398)
                                                     .intClass(-2, "P", {"a"})
                                                     .i32(9)
                                                     .end()}) {
        for (std::size_t n = 0; n < whole.data.size(); ++n) {
            // A separate vector of just n bytes, so nothing of the rest lies within its bounds.
            const std::vector<std::uint8_t> part(whole.data.begin(),
                                                 whole.data.begin() + static_cast<std::ptrdiff_t>(n));
            EXPECT_THROW(clNrbfReader::mRead(part), clNrbfError) << "cut at " << n;
        }
        // The uncut data must load, which shows that the errors above come from the cuts alone.
        EXPECT_NO_THROW(clNrbfReader::mRead(whole.data));
    }
}

} // namespace
