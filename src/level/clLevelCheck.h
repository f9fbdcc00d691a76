#pragma once
#include "level/clLevelDefs.h"

#include <string>
#include <vector>

// What the game needs of a level file: seven patterns or more, one goal per pattern, only
// kinds and ids of the definition tables, swimmers and hazards within the skier's reach.
class clLevelCheck {
public:
    static constexpr std::size_t cMIN_PATTERNS = 7;
    static constexpr float cREACH_X = 2.0f; // the skier's sideways limit

    // One line per problem; empty when the file is fit to ship.
    static std::vector<std::string> mProblems(const clLevelDefs& aDefs);
    // The problems of one course (pattern aPattern, which must exist).
    static std::vector<std::string> mCourseProblems(const clLevelDefs& aDefs, std::size_t aPattern);
};
