// clLevelDefs graphs as other writers may lay them out, and every inconsistent graph.
#include "level/clLevelDefsFile.h"
#include "level/nrbf/clNrbfGraph.h"
#include "nrbf_bytes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// The plus sign is how .NET names a nested class.
const std::string PATTERN = "clBaseDefs+stPatternEntry";
const std::string ELEMENT = "clBaseDefs+stElementEntry";
const std::string VECTOR = "clBaseDefs+stVector3";
// The backtick and 1 mark a generic type with one argument, which stands in double brackets
// together with its assembly name.
std::string listOf(const std::string& e) {
    return "System.Collections.Generic.List`1[[" + e + ", Lib]]";
}

// Emits the records of a level graph in whatever order a test wants; class metadata goes
// out in full the first time and by id afterwards.
struct LevelGraph {
    NrbfBytes b;
    // Maps a class name to the id of the object that carried its full metadata, which later
    // records of the class refer to.
    std::map<std::string, std::int32_t> meta;

    // Opens the stream with root id 1 and library id 2. The builders below write these numbers as
    // constants, so a graph needs both records first.
    explicit LevelGraph(
        const char* library = "Game.Code, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null") {
        b.header(1).library(2, library);
    }
    // On a repeated name this has already written the start of the record, and the caller adds
    // only the member values. On a new name it writes nothing but remembers the id, and the caller
    // must write the full metadata under that same id.
    bool known(const std::string& name, std::int32_t id) {
        auto it = meta.find(name);
        if (it != meta.end()) {
            b.classWithId(id, it->second);
            return true;
        }
        meta[name] = id;
        return false;
    }
    LevelGraph& root(std::int32_t listRef) {
        // Member type 3 is a system class, described by its name alone, while the last number is
        // the library of clLevelDefs itself.
        b.u8(5).i32(1).str("clLevelDefs").i32(1).str("pPattern").u8(3).str(listOf(PATTERN)).i32(2);
        // Zero is not used as an object id here, so it can stand for a null list.
        listRef ? b.ref(listRef) : b.null();
        return *this;
    }
    // The size is written as given, without regard to the array's length, so a test can make the
    // two disagree.
    LevelGraph& list(std::int32_t id, const std::string& element, std::int32_t itemsRef, std::int32_t size) {
        if (!known(listOf(element), id))
            b.u8(4)
                .i32(id)
                .str(listOf(element))
                .i32(3)
                .str("_items")
                .str("_size")
                .str("_version")
                .bytes({4, 0, 0})
                .str(element + "[]")
                .i32(2)
                .u8(8)
                .u8(8);
        // The second size fills _version.
        b.ref(itemsRef).i32(size).i32(size);
        return *this;
    }
    // Writes only the array's start. The caller must follow it with records that fill exactly
    // `length` slots: inline objects, references or null runs.
    LevelGraph& array(std::int32_t id, std::int32_t length, const std::string& element) {
        b.classArray(id, length, element);
        return *this;
    }
    // Used both for an inline array slot and for a separate object. The tests give inline objects
    // negative ids and separately placed ones positive ids.
    LevelGraph& pattern(std::int32_t id, std::int32_t elementsRef) {
        if (!known(PATTERN, id))
            b.u8(5).i32(id).str(PATTERN).i32(1).str("pElement").u8(3).str(listOf(ELEMENT)).i32(2);
        elementsRef ? b.ref(elementsRef) : b.null();
        return *this;
    }
    LevelGraph& vector(std::int32_t id, const clBaseDefs::stVector3& v) {
        // The six type bytes are three times primitive, then three times Single.
        if (!known(VECTOR, id))
            b.u8(5)
                .i32(id)
                .str(VECTOR)
                .i32(3)
                .str("pX")
                .str("pY")
                .str("pZ")
                .bytes({0, 0, 0, 11, 11, 11})
                .i32(2);
        b.f32(v.pX).f32(v.pY).f32(v.pZ);
        return *this;
    }
    // Inline element entry using ids id, id-1, id-2; `cls` other than ELEMENT declares pType as a Single.
    LevelGraph& element(std::int32_t id, const clBaseDefs::stElementEntry& e,
                        const std::string& cls = ELEMENT) {
        // Only the class name decides this, so a test gets the wrong member type just by passing
        // another name.
        const bool bad = cls != ELEMENT;
        if (!known(cls, id))
            b.u8(5)
                .i32(id)
                .str(cls)
                .i32(10)
                .str("pType")
                .str("pID")
                .str("pPosition")
                .str("pRotation")
                .str("pBehavior")
                .str("pDelayRun")
                .str("pMoveCtrl")
                .str("pRotateCtrl")
                .str("pScaleCtrl")
                .str("pJumpCtrl")
                .bytes({0, 0, 4, 4, 0, 0, 0, 0, 0, 0})
                .u8(bad ? 11 : 8)
                .u8(8)
                .str(VECTOR)
                .i32(2)
                .str(VECTOR)
                .i32(2)
                .bytes({8, 11, 8, 8, 8, 8})
                .i32(2);
        // The value is written in the type declared for it, so the stream itself stays well formed
        // and only the check of the member's type can refuse it.
        bad ? b.f32(static_cast<float>(e.pType)) : b.i32(e.pType);
        b.i32(e.pID);
        // Both vectors are inline objects and must stand here, between pID and pBehavior, because
        // values follow the order of the member names. Each takes an id of its own, so callers
        // step by 3 from one element to the next.
        vector(id - 1, e.pPosition).vector(id - 2, e.pRotation);
        b.i32(e.pBehavior)
            .f32(e.pDelayRun)
            .i32(e.pMoveCtrl)
            .i32(e.pRotateCtrl)
            .i32(e.pScaleCtrl)
            .i32(e.pJumpCtrl);
        return *this;
    }
    // Call once, after the last record: each call appends another message end.
    std::vector<std::uint8_t> done() {
        b.end();
        return b.data;
    }
};

// The fields hold values other than zero where they can, with a negative number and the largest
// Int32 among them, so a swapped or skipped field shows up in the comparison. The z argument tells
// several swimmers apart.
clBaseDefs::stElementEntry swimmer(float z) {
    clBaseDefs::stElementEntry e;
    e.pType = 2;
    e.pID = 1;
    e.pPosition = {0.5f, 0.0f, z};
    e.pRotation = {0, 180, 0};
    e.pBehavior = 23;
    e.pDelayRun = 0.25f;
    e.pMoveCtrl = 1;
    e.pRotateCtrl = -2;
    e.pScaleCtrl = 3;
    e.pJumpCtrl = 2147483647;
    return e;
}

// One pattern of two swimmers, lists with spare capacity, laid out breadth first.
std::vector<std::uint8_t> typicalGraph() {
    LevelGraph g;
    // The pattern list uses 1 of its 4 slots. The other three hold patterns with null lists, which
    // a reader that ignored _size would turn into extra patterns.
    g.root(3)
        .list(3, PATTERN, 4, 1)
        .array(4, 4, PATTERN)
        .pattern(-5, 6)
        .pattern(-7, 0)
        .pattern(-8, 0)
        .pattern(-9, 0);
    // Likewise 2 of 4 element slots are in use. The elements take ids -11, -14, -17 and -20, each
    // with the two ids below it for its vectors.
    g.list(6, ELEMENT, 10, 2).array(10, 4, ELEMENT);
    for (int i = 0; i < 4; ++i)
        g.element(-11 - 3 * i,
                  i < 2 ? swimmer(10.0f * static_cast<float>(i + 1)) : clBaseDefs::stElementEntry{});
    return g.done();
}

// The arrays hold 4 patterns and 4 elements, but the list sizes of 1 and 2 decide what is loaded.
TEST(NrbfLevelDefs, ReadsOnlyTheFirstSizeEntriesWithEveryField) {
    const clLevelDefs defs = clLevelDefsFile::mRead(typicalGraph());
    ASSERT_EQ(defs.pPattern.size(), 1u);
    ASSERT_EQ(defs.pPattern[0].pElement.size(), 2u);
    EXPECT_EQ(defs.pPattern[0].pElement[0], swimmer(10.0f));
    EXPECT_EQ(defs.pPattern[0].pElement[1], swimmer(20.0f));
}

TEST(NrbfLevelDefs, AcceptsObjectsBeforeTheirReferencesAndAnyLibraryName) {
    LevelGraph g("Whatever");
    g.list(6, ELEMENT, 10, 1).array(10, 1, ELEMENT).element(-11, swimmer(5)); // the element list first
    // The array comes before the list that owns it, and the root is written almost last. The
    // reader therefore cannot resolve references while it walks the stream.
    g.array(4, 1, PATTERN).pattern(-5, 6);
    g.root(3).list(3, PATTERN, 4, 1);
    const clLevelDefs defs = clLevelDefsFile::mRead(g.done());
    ASSERT_EQ(defs.pPattern.size(), 1u);
    EXPECT_EQ(defs.pPattern[0].pElement, std::vector<clBaseDefs::stElementEntry>{swimmer(5)});
}

TEST(NrbfLevelDefs, SharedListsNullListsAndPatternsByReference) {
    LevelGraph g;
    // Patterns as separate objects reached by reference, spare slots as a null run.
    g.root(3).list(3, PATTERN, 4, 3).array(4, 8, PATTERN).b.ref(20).ref(21).ref(22).u8(13).u8(5);
    // Sharing gives each pattern its own equal copy of the entries, and the null list of object 22
    // reads as an empty pattern.
    g.pattern(20, 6).pattern(21, 6).pattern(22, 0); // two patterns share one element list
    g.list(6, ELEMENT, 10, 1).array(10, 1, ELEMENT).element(-11, swimmer(7));
    const clLevelDefs defs = clLevelDefsFile::mRead(g.done());
    ASSERT_EQ(defs.pPattern.size(), 3u);
    EXPECT_EQ(defs.pPattern[0], defs.pPattern[1]);
    EXPECT_EQ(defs.pPattern[0].pElement.size(), 1u);
    EXPECT_TRUE(defs.pPattern[2].pElement.empty());

    LevelGraph none;
    // A null pattern list is a level without patterns, not an error.
    EXPECT_TRUE(clLevelDefsFile::mRead(none.root(0).done()).pPattern.empty());
}

// One graph that must be refused. The message needs to be only a part of the error text, so the
// offset in front of it is not fixed here.
struct BadGraph {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* message;
};

std::vector<BadGraph> badGraphs() {
    std::vector<BadGraph> cases;
    {
        LevelGraph g;
        g.root(3)
            .list(3, PATTERN, 4, 5)
            .array(4, 4, PATTERN)
            .pattern(-5, 0)
            .pattern(-6, 0)
            .pattern(-7, 0)
            .pattern(-8, 0);
        cases.push_back(
            {"size above the length", g.done(), "the list size 5 exceeds the length 4 of its _items array"});
    }
    {
        LevelGraph g;
        g.root(3).list(3, PATTERN, 4, -1).array(4, 0, PATTERN);
        cases.push_back({"negative size", g.done(), "expected a list size, found the negative -1"});
    }
    {
        LevelGraph g;
        g.root(3)
            .list(3, PATTERN, 4, 1)
            .array(4, 1, PATTERN)
            .pattern(-5, 6)
            .list(6, ELEMENT, 10, 1)
            .array(10, 1, ELEMENT);
        // The other class name declares pType as Single. The stream parses, and the level reader
        // then finds the mismatch.
        g.element(-11, swimmer(1), "BadElement");
        cases.push_back({"member of the wrong type", g.done(),
                         "expected member 'pType' of class BadElement to be Int32, found Single"});
    }
    {
        LevelGraph g;
        g.root(3)
            .list(3, PATTERN, 4, 1)
            .array(4, 1, PATTERN)
            .pattern(-5, 3); // the pattern's list is the pattern list
        cases.push_back(
            {"reference cycle", g.done(), "reference cycle: pElement (object 3) contains itself"});
    }
    {
        LevelGraph g;
        // Slot 0 lies within the list size of 1, so its null counts as an entry. Nulls in spare
        // slots are accepted.
        g.root(3).list(3, PATTERN, 4, 1).array(4, 1, PATTERN).b.null();
        cases.push_back(
            {"null entry", g.done(), "expected entry 0 of list 'pPattern' to be an object, found null"});
    }
    {
        LevelGraph g;
        // The list names itself as its array. With a size of 0 no entry is ever needed, yet the
        // kind of object is still checked.
        g.root(3).list(3, PATTERN, 3, 0);
        cases.push_back({"items not an array", g.done(),
                         "expected member '_items' to reference an array, found class System.Collections"});
    }
    {
        LevelGraph g;
        // The member is declared as a primitive Int32 with the value 3, so it looks like an id but
        // is no reference.
        g.b.u8(5).i32(1).str("clLevelDefs").i32(1).str("pPattern").u8(0).u8(8).i32(2).i32(3);
        cases.push_back(
            {"list as a number", g.done(), "expected member 'pPattern' to reference a list, found Int32"});
    }
    {
        LevelGraph g;
        g.b.u8(5).i32(1).str("clLevelDefs").i32(1).str("patterns").u8(2).i32(2).null();
        cases.push_back(
            {"missing member", g.done(), "expected a member 'pPattern' in object 1 (class clLevelDefs)"});
    }
    {
        LevelGraph g;
        // Shape 2 with rank 2 and lengths 1 and 1 has a single slot, the same number as a plain
        // array of one. Only the rank makes it wrong.
        g.root(3).list(3, PATTERN, 4, 1).b.u8(7).i32(4).u8(2).i32(2).i32(1).i32(1).u8(4).str(PATTERN).i32(2);
        g.pattern(-5, 0);
        cases.push_back(
            {"rectangular items", g.done(), "expected a single-dimension _items array, found rank 2"});
    }
    {
        LevelGraph g;
        g.root(3).list(3, PATTERN, 4, 1).array(4, 1, PATTERN).pattern(-5, 99);
        cases.push_back(
            {"dangling reference", g.done(), "reference to object 99, which the data never defines"});
    }
    {
        // 300 patterns sharing one list of 40 elements describe far more entries than bytes.
        LevelGraph g;
        // A further pattern costs 14 bytes and a further element 83, so the data is about 8,000
        // bytes, while 300 times 40 makes 12,000 entries.
        g.root(3).list(3, PATTERN, 4, 300).array(4, 300, PATTERN);
        for (int i = 0; i < 300; ++i)
            g.pattern(-5 - i, 6);
        g.list(6, ELEMENT, 10, 40).array(10, 40, ELEMENT);
        // Starting at -1000 keeps these ids clear of the patterns, which run from -5 to -304.
        for (int i = 0; i < 40; ++i)
            g.element(-1000 - 3 * i, swimmer(1));
        cases.push_back({"amplified by sharing", g.done(),
                         "the shared lists describe more entries than the data has bytes"});
    }
    return cases;
}

TEST(NrbfLevelDefs, InconsistentGraphsAreClearErrors) {
    for (const auto& c : badGraphs()) {
        SCOPED_TRACE(c.name);
        clLevelDefs defs;
        // One pattern is in place beforehand, so the last check can tell an untouched target from
        // a cleared one.
        defs.mAddPatternEntry();
        std::string error;
        EXPECT_FALSE(clLevelDefsFile::mRead(c.bytes, defs, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // A result of 0 from rfind with position 0 means that the text starts with this prefix.
        EXPECT_EQ(error.rfind("byte offset ", 0), 0u) << error;
        EXPECT_EQ(defs.pPattern.size(), 1u) << "a failed read leaves the target alone";
    }
}

TEST(NrbfLevelDefs, EveryTruncationIsAnError) {
    clLevelDefs defs;
    // Patterns of 1, 0 and 5 elements put cuts inside element data as well as around an empty
    // list.
    defs.mAddPatternEntry();
    defs.mAddElementEntry(swimmer(3));
    defs.mAddPatternEntry();
    defs.mAddPatternEntry();
    for (int i = 0; i < 5; ++i)
        defs.mAddElementEntry(swimmer(static_cast<float>(i)));
    for (const auto& whole : {clLevelDefsFile::mWrite(defs), typicalGraph()}) {
        // The loop stops one byte short of the whole, so even losing just the final message end
        // must be an error.
        for (std::size_t n = 0; n < whole.size(); ++n) {
            clLevelDefs out;
            std::string error;
            const std::vector<std::uint8_t> part(whole.begin(),
                                                 whole.begin() + static_cast<std::ptrdiff_t>(n));
            EXPECT_FALSE(clLevelDefsFile::mRead(part, out, error)) << "cut at " << n;
            EXPECT_FALSE(error.empty());
        }
    }
}

} // namespace
