// The in-memory level definitions, the writer, the JSON form and the shipping check.
#include "level/clHazardDefs.h"
#include "level/clLevelCheck.h"
#include "level/clLevelDefsFile.h"
#include "level/clLevelJson.h"
#include "level/nrbf/clNrbfReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

namespace {

// Fills in only what the tests vary. The y position is 0 and the remaining fields keep the
// defaults of stElementEntry.
clBaseDefs::stElementEntry entry(std::int32_t type, std::int32_t id, float x, float z) {
    clBaseDefs::stElementEntry e;
    e.pType = type;
    e.pID = id;
    e.pPosition = {x, 0, z};
    return e;
}

// Each pattern gets the given number of swimmers followed by one goal at z 300, so it holds
// elements + 1 entries. The z value p * 1000 + i and the jump value i make the swimmers
// distinguishable, so swapped or lost entries show up in a comparison.
clLevelDefs sample(std::size_t patterns, std::size_t elements) {
    clLevelDefs defs;
    for (std::size_t p = 0; p < patterns; ++p) {
        defs.mAddPatternEntry();
        for (std::size_t i = 0; i < elements; ++i) {
            auto e = entry(2, 1, 0.1f * static_cast<float>(i), static_cast<float>(p * 1000 + i));
            e.pJumpCtrl = static_cast<std::int32_t>(i);
            defs.mAddElementEntry(e);
        }
        defs.mAddElementEntry(entry(2, 0, 0, 300));
    }
    return defs;
}

TEST(LevelDefs, AddElementWithoutPatternIsOutOfRangeAndAddsNothing) {
    clLevelDefs defs;
    // An element goes into the last pattern added, so with no pattern there is nowhere to put it.
    // The call throws and must not create a pattern on the way.
    EXPECT_THROW(defs.mAddElementEntry(entry(2, 1, 0, 0)), std::out_of_range);
    EXPECT_TRUE(defs.pPattern.empty());
    defs.mAddPatternEntry();
    defs.mAddPatternEntry();
    defs.mAddElementEntry(entry(4, 3, 1, 2));
    EXPECT_TRUE(defs.pPattern[0].pElement.empty());
    EXPECT_EQ(defs.pPattern[1].pElement.size(), 1u);
}

TEST(LevelDefs, HazardTableNamesDifferFromIdsFromSixOn) {
    EXPECT_EQ(clHazardDefs::cTYPES_DEF[6].pName, "Hazard_10");
    EXPECT_EQ(clHazardDefs::cTYPES_DEF[13].pName, "Hazard_17");
    // The id is the index into the table, whatever the name says: id 6 is Hazard_10 and id 13 is
    // Hazard_17. Reordering the rows would therefore change which hazard a level entry means.
    for (std::size_t i = 0; i < clHazardDefs::cTYPES_DEF.size(); ++i)
        EXPECT_EQ(clHazardDefs::cTYPES_DEF[i].pID, static_cast<std::int32_t>(i));
}

TEST(NrbfWriter, WhatItWritesReadsBackTheSame) {
    clLevelDefs specials = sample(1, 1);
    auto& e = specials.pPattern[0].pElement[0];
    // Values that a detour through text or a narrower type could easily damage: negative zero, the
    // smallest denormal, the largest float and infinity.
    e.pPosition = {-0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max()};
    e.pRotation = {std::numeric_limits<float>::infinity(), -1e-30f, 359.99f};
    e.pBehavior = -7;
    e.pMoveCtrl = std::numeric_limits<std::int32_t>::min();
    // The sizes include no patterns at all and a pattern holding just its goal, next to longer
    // lists of 6 and 18 elements.
    for (const clLevelDefs& defs : {clLevelDefs{}, sample(1, 0), sample(3, 5), sample(9, 17), specials}) {
        const clLevelDefs back = clLevelDefsFile::mRead(clLevelDefsFile::mWrite(defs));
        EXPECT_EQ(back, defs);
    }
    const clLevelDefs back = clLevelDefsFile::mRead(clLevelDefsFile::mWrite(specials));
    // Negative zero compares equal to zero as a float, so the equality check above cannot notice a
    // lost sign.
    EXPECT_TRUE(std::signbit(back.pPattern[0].pElement[0].pPosition.pX));
}

TEST(NrbfWriter, GivesMetadataOnceAndCapacityAtLeastSize) {
    const auto bytes = clLevelDefsFile::mWrite(sample(5, 6));
    // Reads the bytes as a raw object graph, without turning them into level definitions, so the
    // structure of the file itself can be examined.
    const clNrbfGraph g = clNrbfReader::mRead(bytes);
    std::set<std::string> names;
    // insert() reports false in second when the name is already in the set, which is how a
    // repeated class description is caught.
    for (const auto& c : g.pClasses)
        EXPECT_TRUE(names.insert(c.pName).second) << c.pName << " described twice";
    EXPECT_EQ(names.size(), 6u); // root, two lists, pattern, element, vector
    ASSERT_EQ(g.pLibraries.size(), 1u);
    EXPECT_EQ(g.pLibraries[0].pName, clLevelDefsFile::cLIBRARY_NAME);
    int lists = 0;
    for (const auto& o : g.pObjects) {
        // Arrays and the game's own classes are passed over, leaving the system's generic lists.
        if (o.pIsArray || !g.mClass(o).pSystem) continue;
        ++lists;
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(g.mClass(o).pName.rfind("System.Collections.Generic.List`1[[clBaseDefs+st", 0), 0u);
        const auto v = g.mValues(o);
        // A list does not hold its elements directly: _items is a reference to a separate array
        // object, whose length is the capacity. The used count in _size may not exceed it.
        const stNrbfObject* items = g.mFind(v[static_cast<std::size_t>(g.mMemberIndex(o, "_items"))].pRef);
        ASSERT_NE(items, nullptr);
        EXPECT_GE(static_cast<std::int64_t>(items->pLength),
                  v[static_cast<std::size_t>(g.mMemberIndex(o, "_size"))].pInt);
    }
    // One list of patterns plus an element list for each of the five patterns.
    EXPECT_EQ(lists, 6);
}

TEST(LevelJson, SourceFormRoundTripsAndIsStrict) {
    const auto source = nlohmann::json::parse(R"({"elements":[
        {"type":2,"id":1,"position":[0.33,0,12.5],"rotation":[0,180,0],"behavior":3,"delayRun":0.1,
         "moveCtrl":1,"rotateCtrl":2,"scaleCtrl":3,"jumpCtrl":4}]})");
    clBaseDefs::stPatternEntry pattern;
    std::string error;
    ASSERT_TRUE(clLevelJson::mPatternFromJson(source, pattern, error)) << error;
    EXPECT_EQ(pattern.pElement[0].pJumpCtrl, 4);
    EXPECT_EQ(clLevelJson::mPatternToJson(pattern), source);
    // The nearest float to 0.33 widens to about 0.33000001 as a double. The writer must give the
    // short form, or every dump would differ from its source.
    EXPECT_EQ(clLevelJson::mPatternToJson(pattern).dump().find("0.33000001"), std::string::npos);

    struct Bad {
        const char* json;
        const char* message;
    };
    // Holds every required key except jumpCtrl, so the cases below can leave that one out, give it
    // a bad value or add an unknown key after it.
    const std::string ok =
        R"("type":2,"id":1,"position":[0,0,0],"rotation":[0,0,0],"behavior":0,"delayRun":0,"moveCtrl":0,"rotateCtrl":0,"scaleCtrl":0)";
    // Each case pairs a text with the part of the message that locates the problem. 4294967296 is
    // 2^32, one past the largest unsigned 32-bit value, and 1e39 exceeds the largest float, about
    // 3.4e38.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {R"([])", "expected an object"},
        {R"({"elements":[],"extra":1})", "unknown key \"extra\""},
        {R"({"elements":[{)" + ok + "}]}", "elements[0]: missing \"jumpCtrl\""},
        {R"({"elements":[{)" + ok + R"(,"jumpCtrl":1.5}]})", "elements[0].jumpCtrl: expected a whole number"},
        {R"({"elements":[{)" + ok + R"(,"jumpCtrl":4294967296}]})", "does not fit a 32-bit integer"},
        {R"({"elements":[{)" + ok + R"(,"jumpCtrl":0,"colour":1}]})", "elements[0]: unknown key \"colour\""},
        {R"({"elements":[{"type":2,"id":1,"position":[0,0],"rotation":[0,0,0],"behavior":0,"delayRun":0,"moveCtrl":0,"rotateCtrl":0,"scaleCtrl":0,"jumpCtrl":0}]})",
         "elements[0].position: expected [x, y, z]"},
        {R"({"elements":[{"type":2,"id":1,"position":[0,0,1e39],"rotation":[0,0,0],"behavior":0,"delayRun":0,"moveCtrl":0,"rotateCtrl":0,"scaleCtrl":0,"jumpCtrl":0}]})",
         "elements[0].position[2]: 1e+39 is out of range for a 32-bit float"},
    };
    for (const auto& [text, message] : bad) {
        SCOPED_TRACE(text);
        clBaseDefs::stPatternEntry p;
        EXPECT_FALSE(clLevelJson::mPatternFromJson(nlohmann::json::parse(text), p, error));
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

TEST(LevelCheck, NamesEveryProblemOnItsOwn) {
    // Seven patterns with one goal each and swimmers at x 0 to 0.2 break no rule, so this is the
    // baseline without problems.
    EXPECT_TRUE(clLevelCheck::mProblems(sample(7, 3)).empty());

    // With no swimmers each pattern starts with its goal at index 0, so the entries pushed below
    // are elements 1 to 7.
    clLevelDefs defs = sample(6, 0);
    auto& p = defs.pPattern[1].pElement;
    p.push_back(entry(2, 0, 0, 10));    // a second goal
    p.push_back(entry(3, 0, 0, 10));    // barrier: no table
    p.push_back(entry(4, 14, 0, 10));   // hazard id beyond the table
    p.push_back(entry(6, 3, 9, 10));    // props may stand anywhere
    p.push_back(entry(2, 1, 2.5f, 10)); // swimmer out of reach
    p.push_back(entry(4, 0, -2.01f, 10));
    p.push_back(entry(1, 18, 0, std::nanf("")));
    defs.pPattern[2].pElement.clear(); // no goal
    // The whole list is compared, so order counts: first the file, then each pattern's elements by
    // index, then its goal count. Element 1 appears only through the goal count, and element 4,
    // the prop at x 9, is not reported.
    const std::vector<std::string> expected = {
        "the file has 6 patterns; the game needs at least 7",
        "pattern 1 element 2: kind 3 (barrier) has no definition table",
        "pattern 1 element 3: id 14 is not in the hazard table (0 to 13)",
        "pattern 1 element 5: swimmer at x 2.5 is outside the skier's reach (-2 to 2)",
        "pattern 1 element 6: hazard at x -2.01 is outside the skier's reach (-2 to 2)",
        "pattern 1 element 7: position, rotation or delay is not a finite number",
        "pattern 1: 2 goals (item 0); exactly one is needed",
        "pattern 2: 0 goals (item 0); exactly one is needed",
    };
    EXPECT_EQ(clLevelCheck::mProblems(defs), expected);
}

} // namespace
