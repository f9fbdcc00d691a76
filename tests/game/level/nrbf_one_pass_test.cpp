// The one-pass level reader against the object-graph reader: it takes only what the graph
// reader reads, to the same level, and it takes the files the game writes.
#include "level/clLevelDefsFile.h"
#include "level/nrbf/clNrbfGraph.h"
#include "level/nrbf/clNrbfLevelReader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

clLevelDefs levelOf(int aPatterns, int aElements) {
    clLevelDefs defs;
    for (int p = 0; p < aPatterns; ++p) {
        defs.mAddPatternEntry();
        for (int i = 0; i < aElements + p; ++i) {
            clBaseDefs::stElementEntry e;
            e.pType = 1 + i % 6;
            e.pID = i % 3;
            e.pPosition = {0.5f * static_cast<float>(i) - 1.0f, 0.25f, 3.0f * static_cast<float>(i)};
            e.pRotation = {0.0f, 180.0f, -1.5f};
            e.pBehavior = i % 2;
            e.pDelayRun = 0.125f * static_cast<float>(p);
            e.pMoveCtrl = p;
            e.pRotateCtrl = -i;
            e.pScaleCtrl = 7;
            e.pJumpCtrl = i * 100;
            defs.mAddElementEntry(e);
        }
    }
    return defs;
}

// Either the one pass declines, or both readers give the same level (compared as written bytes).
void expectAgrees(std::span<const std::uint8_t> aBytes, const std::string& aWhat) {
    std::optional<clLevelDefs> fast = clNrbfLevelReader::mTryRead(aBytes);
    if (!fast) return;
    try {
        EXPECT_EQ(clLevelDefsFile::mWrite(clLevelDefsFile::mReadThroughGraph(aBytes)),
                  clLevelDefsFile::mWrite(*fast))
            << aWhat;
    } catch (const clNrbfError& e) {
        ADD_FAILURE() << aWhat << ": the one pass read what the graph reader refuses: " << e.what();
    }
}

TEST(NrbfOnePass, ReadsTheLevelsTheGameWritesAsTheGraphReaderDoes) {
    const struct {
        int patterns, elements;
    } cases[] = {{0, 0}, {1, 0}, {3, 0}, {1, 1}, {2, 4}, {5, 9}, {40, 30}};
    for (const auto& c : cases) {
        const clLevelDefs defs = levelOf(c.patterns, c.elements);
        const auto bytes = clLevelDefsFile::mWrite(defs);
        std::optional<clLevelDefs> fast = clNrbfLevelReader::mTryRead(bytes);
        ASSERT_TRUE(fast) << c.patterns << " x " << c.elements;
        EXPECT_EQ(*fast, defs);
        EXPECT_EQ(*fast, clLevelDefsFile::mReadThroughGraph(bytes));
    }
}

// Every cut and every changed byte of a small file: never a level the graph reader would not give.
TEST(NrbfOnePass, TakesNoDamagedFileTheGraphReaderRefuses) {
    const auto bytes = clLevelDefsFile::mWrite(levelOf(2, 3));
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        expectAgrees(std::span(bytes).first(n), "cut at " + std::to_string(n));
        for (std::uint8_t change : {std::uint8_t{0x01}, std::uint8_t{0x80}, std::uint8_t{0xFF}}) {
            auto damaged = bytes;
            damaged[n] ^= change;
            expectAgrees(damaged, "byte " + std::to_string(n) + " ^ " + std::to_string(change));
        }
    }
}

} // namespace
