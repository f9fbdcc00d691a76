#pragma once
// Holds every course of the game, read once from "Data/LevelDefs" when the manager is created.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "level/clLevelDefs.h"

#include <cstdint>
#include <string>
#include <vector>

class clLevelManager : public eng::Component {
public:
    clLevelDefs pLevelDefs;
    // Why the level file could not be read; empty when it was.
    std::string pLoadError;
    // There was no level file at all: the game runs without its data folder.
    bool pDataMissing = false;

    void awake() override { mLoadLevelsDefs(); }

    // Reads the level file into pLevelDefs. A missing or malformed file is logged
    // ("clLevelManager::mLoadLevelsDefs -> Exception: ...") and leaves no patterns.
    void mLoadLevelsDefs();

    // What keeps the course of stage aStage from being played (the checks of
    // `tollimere-tool levels check`); empty when it can start.
    std::vector<std::string> mCourseProblems(std::int32_t aStage) const;

    // The positions of every hazard aHazardID of the current stage's pattern, z raised by
    // aOffsetZ, sorted by z. aList is replaced by the new list.
    void mGetHazardList(std::int32_t aHazardID, std::vector<eng::Vec3>& aList, float aOffsetZ) const;
};
