/*
 * Loads the level file into memory and answers questions about its courses. mLoadLevelsDefs fills
 * pLevelDefs, or leaves it empty with the reason in pLoadError, which mCourseProblems looks at
 * first. mGetHazardList reads the same patterns at the global stage number, so the load has to
 * come before either query.
 */
#include "level/clLevelManager.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "level/clLevelCheck.h"
#include "level/clLevelDefsFile.h"
#include "shared/clGameData.h"
#include "shared/clGameDefs.h"

#include <algorithm>
#include <filesystem>

void clLevelManager::mLoadLevelsDefs() {
    std::vector<std::uint8_t> bytes;
    std::string error;
    pLoadError.clear();
    const std::string file = eng::Resources::dataFile(clBaseDefs::cPATH_FILE_LOAD);
    std::error_code ec;
    pDataMissing = !std::filesystem::exists(file, ec);
    if (pDataMissing) {
        pLevelDefs = clLevelDefs{};
        pLoadError = "the game's data is missing: there is no " + file;
        eng::logLine("clLevelManager::mLoadLevelsDefs -> Exception: cannot open " + file);
        eng::logLine("ERROR: the game's data is missing: it was looked for in " + eng::Resources::dataRoot() +
                     " (build it, or point TOLLIMERE_DATA_DIR at it)");
        return;
    }
    if (!eng::Resources::readData(clBaseDefs::cPATH_FILE_LOAD, bytes, &error) ||
        !clLevelDefsFile::mRead(bytes, pLevelDefs, error)) {
        // A failed mRead leaves pLevelDefs untouched, so courses from an earlier load are cleared
        // here.
        pLevelDefs = clLevelDefs{};
        pLoadError = "the level file cannot be read: " + error;
        eng::logLine("clLevelManager::mLoadLevelsDefs -> Exception: " + error);
        return;
    }
    // Problems are only logged and the courses stay loaded; mCourseProblems reports on a single
    // stage.
    for (const std::string& problem : clLevelCheck::mProblems(pLevelDefs))
        eng::logLine("WARNING: level check failed: " + problem);
}

std::vector<std::string> clLevelManager::mCourseProblems(std::int32_t aStage) const {
    if (!pLoadError.empty()) return {pLoadError};
    // The sign is tested before the cast, which would turn -1 into a huge index. With 12 patterns,
    // stages 0 to 11 pass.
    if (aStage < 0 || static_cast<std::size_t>(aStage) >= pLevelDefs.pPattern.size())
        return {"stage " + std::to_string(aStage) + " has no course: the level file has " +
                std::to_string(pLevelDefs.pPattern.size()) + " patterns"};
    return clLevelCheck::mCourseProblems(pLevelDefs, static_cast<std::size_t>(aStage));
}

// Throws std::out_of_range, leaving aList unchanged, when the stage number is no pattern index, as
// after a failed load.
void clLevelManager::mGetHazardList(std::int32_t aHazardID, std::vector<eng::Vec3>& aList,
                                    float aOffsetZ) const {
    std::vector<eng::Vec3> list;
    // No wrap here: the stage index is wrapped where it is read back (game data reset).
    const auto& pattern = pLevelDefs.pPattern.at(static_cast<std::size_t>(clGameData::pStage.pNumber));
    for (const auto& e : pattern.pElement)
        if (e.pType == clGameDefs::cGAME_ELEMENT_HAZARD && e.pID == aHazardID)
            list.emplace_back(e.pPosition.pX, e.pPosition.pY, e.pPosition.pZ + aOffsetZ);
    // std::sort is not stable, so hazards with equal z come in no fixed order.
    std::sort(list.begin(), list.end(), [](const eng::Vec3& a, const eng::Vec3& b) { return a.z < b.z; });
    aList = std::move(list);
}
