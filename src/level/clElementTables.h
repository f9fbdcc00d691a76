#pragma once
// Element kind -> its definition table, for the code that walks level files.
#include "shared/clGameDefs.h"

#include <cstdint>
#include <span>

struct stElementTable {
    const char* pAssetPath;
    std::span<const clGameDefs::stAssetDef> pTypesDef;
};

class clElementTables {
public:
    // The table of a kind, or nullptr for kinds without one (player, barrier, special, ...).
    static const stElementTable* mFind(std::int32_t aType);
    // "platform", "item", ...; "kind N" for a number that is no element kind.
    static const char* mKindName(std::int32_t aType);
};
