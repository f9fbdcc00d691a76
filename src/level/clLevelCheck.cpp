/*
 * Checks a loaded level and returns its problems as text lines rather than stopping at the first.
 * mProblems tests the pattern count and then gathers what mCourseProblems finds in each pattern,
 * so one call shows everything the two look for.
 */
#include "level/clLevelCheck.h"

#include "level/clElementTables.h"
#include "level/clItemDefs.h"
#include "level/clLevelJson.h"

#include <cmath>

namespace {

bool mIsGoal(const clBaseDefs::stElementEntry& aE) {
    return aE.pType == clGameDefs::cGAME_ELEMENT_ITEM && aE.pID == clItemDefs::cITEM_00;
}

bool mFinite(const clBaseDefs::stVector3& aV) {
    return std::isfinite(aV.pX) && std::isfinite(aV.pY) && std::isfinite(aV.pZ);
}

} // namespace

std::vector<std::string> clLevelCheck::mProblems(const clLevelDefs& aDefs) {
    std::vector<std::string> problems;
    if (aDefs.pPattern.size() < cMIN_PATTERNS)
        problems.push_back("the file has " + std::to_string(aDefs.pPattern.size()) +
                           " patterns; the game needs at least " + std::to_string(cMIN_PATTERNS));
    // Runs even when there are too few patterns, so those present are still checked.
    for (std::size_t p = 0; p < aDefs.pPattern.size(); ++p) {
        auto course = mCourseProblems(aDefs, p);
        problems.insert(problems.end(), course.begin(), course.end());
    }
    return problems;
}

std::vector<std::string> clLevelCheck::mCourseProblems(const clLevelDefs& aDefs, std::size_t aPattern) {
    std::vector<std::string> problems;
    // at throws std::out_of_range for a pattern that does not exist.
    const auto& elements = aDefs.pPattern.at(aPattern).pElement;
    const std::string pattern = "pattern " + std::to_string(aPattern);
    std::size_t goals = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const auto& e = elements[i];
        const std::string at = pattern + " element " + std::to_string(i) + ": ";
        if (mIsGoal(e)) ++goals;
        const stElementTable* table = clElementTables::mFind(e.pType);
        if (!table) {
            problems.push_back(at + "kind " + std::to_string(e.pType) + " (" +
                               clElementTables::mKindName(e.pType) + ") has no definition table");
        } else if (e.pID < 0 || static_cast<std::size_t>(e.pID) >= table->pTypesDef.size()) {
            // The item table has three rows, so item 3 is reported with the range 0 to 2. A kind
            // without a table does not get here, as there is no size to compare with.
            problems.push_back(at + "id " + std::to_string(e.pID) + " is not in the " +
                               clElementTables::mKindName(e.pType) + " table (0 to " +
                               std::to_string(table->pTypesDef.size() - 1) + ")");
        }
        if (!mFinite(e.pPosition) || !mFinite(e.pRotation) || !std::isfinite(e.pDelayRun))
            problems.push_back(at + "position, rotation or delay is not a finite number");
        const bool swimmer = e.pType == clGameDefs::cGAME_ELEMENT_ITEM && e.pID == clItemDefs::cITEM_01;
        // The test is negated so that a NaN, for which <= is false, is reported too. x 2 and -2
        // pass, 2.5 does not. The range in the message is plain text and has to follow cREACH_X.
        if ((swimmer || e.pType == clGameDefs::cGAME_ELEMENT_HAZARD) &&
            !(std::fabs(e.pPosition.pX) <= cREACH_X))
            problems.push_back(at + (swimmer ? "swimmer" : "hazard") + " at x " +
                               clLevelJson::mFloat(e.pPosition.pX).dump() +
                               " is outside the skier's reach (-2 to 2)");
    }
    // An empty pattern adds this line alone, with 0 goals.
    if (goals != 1)
        problems.push_back(pattern + ": " + std::to_string(goals) + " goals (item 0); exactly one is needed");
    return problems;
}
