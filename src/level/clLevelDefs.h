#pragma once
#include "level/clBaseDefs.h"

#include <vector>

// Every course of the game: pattern n is the course of stage index n.
class clLevelDefs {
public:
    std::vector<clBaseDefs::stPatternEntry> pPattern;

    // Authoring: open a new, empty pattern.
    void mAddPatternEntry();
    // Authoring: append a copy of aEntry to the last pattern; throws std::out_of_range
    // (and adds nothing) when there is no pattern yet.
    void mAddElementEntry(const clBaseDefs::stElementEntry& aEntry);

    bool operator==(const clLevelDefs&) const = default;
};
