/*
 * Builds a level in file order: patterns open at the end, and elements go to the newest one.
 */
#include "level/clLevelDefs.h"

#include <stdexcept>

void clLevelDefs::mAddPatternEntry() {
    pPattern.emplace_back();
}

void clLevelDefs::mAddElementEntry(const clBaseDefs::stElementEntry& aEntry) {
    if (pPattern.empty()) throw std::out_of_range("clLevelDefs::mAddElementEntry: no pattern to add to");
    pPattern.back().pElement.push_back(aEntry);
}
