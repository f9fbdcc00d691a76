// The level manager: reads the level resource once, answers hazard queries of the stage.
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "level/clLevelDefsFile.h"
#include "level/clLevelManager.h"
#include "shared/clGameData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Points the static resource root at a private folder and puts it back afterwards. The saved
// values are member initialisers, so they are taken before SetUp changes anything.
class LevelManager : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("tollimere-levels-" + std::to_string(::getpid()));
    std::string savedRoot = eng::Resources::dataRoot();
    std::int32_t savedStage = clGameData::pStage.pNumber;

    void SetUp() override {
        fs::create_directories(dir);
        eng::Resources::setDataRoot(dir.string());
    }
    void TearDown() override {
        eng::Resources::setDataRoot(savedRoot);
        clGameData::pStage.pNumber = savedStage;
        fs::remove_all(dir);
    }
    void writeLevels(const std::vector<std::uint8_t>& bytes) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a manager reads it.
        std::ofstream(dir / "LevelDefs.bytes", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static clBaseDefs::stElementEntry hazard(std::int32_t id, float z) {
        clBaseDefs::stElementEntry e;
        e.pType = 4;
        e.pID = id;
        e.pPosition = {1.0f, 0.5f, z};
        return e;
    }
};

TEST_F(LevelManager, LoadsTheLevelResourceAtCreation) {
    clLevelDefs defs;
    defs.mAddPatternEntry();
    defs.mAddElementEntry(hazard(3, 10));
    writeLevels(clLevelDefsFile::mWrite(defs));
    clLevelManager manager;
    // awake() alone must load the file; the test makes no separate load call.
    manager.awake();
    EXPECT_EQ(manager.pLevelDefs, defs);
}

TEST_F(LevelManager, MissingOrBrokenFileIsLoggedAndLeavesNoPatterns) {
    // The first pass finds an empty folder and the second a three-byte file. Both errors must end
    // in the log and not escape as exceptions.
    for (bool present : {false, true}) {
        if (present) writeLevels({0, 1, 2});
        eng::ScopedLogCapture log;
        clLevelManager manager;
        manager.mLoadLevelsDefs();
        EXPECT_TRUE(manager.pLevelDefs.pPattern.empty());
        EXPECT_TRUE(log->contains("clLevelManager::mLoadLevelsDefs -> Exception: ")) << present;
    }
}

TEST_F(LevelManager, HazardListOfTheCurrentStageSortedByZ) {
    clLevelManager manager;
    manager.pLevelDefs.mAddPatternEntry();
    manager.pLevelDefs.mAddElementEntry(hazard(2, 99));
    manager.pLevelDefs.mAddPatternEntry();
    // Given out of order and with a hazard of id 6 mixed in, so both the sorting and the id filter
    // are exercised.
    for (auto e : {hazard(5, 30), hazard(6, 15), hazard(5, 10), hazard(5, 20)})
        manager.pLevelDefs.mAddElementEntry(e);
    clGameData::pStage.pNumber = 1;
    // The list starts with a leftover entry, which the query must replace and not append to.
    std::vector<eng::Vec3> list{{9, 9, 9}};
    manager.mGetHazardList(5, list, 50.0f);
    ASSERT_EQ(list.size(), 3u);
    // The third argument is added to z: 10 + 50 = 60, while x and y pass through unchanged.
    EXPECT_EQ(list[0], eng::Vec3(1.0f, 0.5f, 60.0f));
    EXPECT_EQ(list[1].z, 70.0f);
    EXPECT_EQ(list[2].z, 80.0f);
    manager.mGetHazardList(2, list, 50.0f); // only in another stage's pattern
    EXPECT_TRUE(list.empty());
}

TEST_F(LevelManager, ShippedLevelFileHoldsTheSevenCourses) {
    // Replaces the temporary folder that SetUp chose; TearDown restores the saved root either way.
    eng::Resources::setDataRoot(TOLLIMERE_DATA_DIR);
    clLevelManager manager;
    manager.mLoadLevelsDefs();
    EXPECT_EQ(manager.pLevelDefs.pPattern.size(), 7u);
}

} // namespace
