#pragma once
// Holds every course of the game, read once from "Data/LevelDefs" when the manager is created.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "level/clLevelDefs.h"

#include <cstdint>
#include <vector>

class clLevelManager : public eng::Component {
public:
    clLevelDefs pLevelDefs;

    void awake() override { mLoadLevelsDefs(); }

    // Reads the level file into pLevelDefs. A missing or malformed file is logged
    // ("clLevelManager::mLoadLevelsDefs -> Exception: ...") and leaves no patterns.
    void mLoadLevelsDefs();

    // The positions of every hazard aHazardID of the current stage's pattern, z raised by
    // aOffsetZ, sorted by z. aList is replaced by the new list.
    void mGetHazardList(std::int32_t aHazardID, std::vector<eng::Vec3>& aList, float aOffsetZ) const;
};
