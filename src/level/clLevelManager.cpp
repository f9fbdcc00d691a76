#include "level/clLevelManager.h"

#include "shared/clGameData.h"
#include "shared/clGameDefs.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "level/clLevelDefsFile.h"

#include <algorithm>

void clLevelManager::mLoadLevelsDefs() {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!eng::Resources::readData(clBaseDefs::cPATH_FILE_LOAD, bytes, &error) || !clLevelDefsFile::mRead(bytes, pLevelDefs, error)) {
        pLevelDefs = clLevelDefs{};
        eng::logLine("clLevelManager::mLoadLevelsDefs -> Exception: " + error);
    }
}

void clLevelManager::mGetHazardList(std::int32_t aHazardID, std::vector<eng::Vec3>& aList, float aOffsetZ) const {
    std::vector<eng::Vec3> list;
    // No wrap here: the stage index is wrapped where it is read back (game data reset).
    const auto& pattern = pLevelDefs.pPattern.at(static_cast<std::size_t>(clGameData::pStage.pNumber));
    for (const auto& e : pattern.pElement)
        if (e.pType == clGameDefs::cGAME_ELEMENT_HAZARD && e.pID == aHazardID)
            list.emplace_back(e.pPosition.pX, e.pPosition.pY, e.pPosition.pZ + aOffsetZ);
    std::sort(list.begin(), list.end(), [](const eng::Vec3& a, const eng::Vec3& b) { return a.z < b.z; });
    aList = std::move(list);
}
