/*
 * Lists the platform types as plain numbers and pairs each with the name of its asset. The ids run
 * from 0 without a gap and the rows stand in the same order, so an id is also the index of its
 * row.
 */
#pragma once
// Platforms: the ramps.
#include "shared/clGameDefs.h"

#include <array>
#include <cstdint>

class clPlatformDefs {
public:
    // Ends in a slash because the row's name is appended as it is: row 3 gives
    // "Game/Platforms/Platform_03".
    static constexpr const char* cASSET_PATH = "Game/Platforms/";
    // Also the size of the array below. One row too many does not compile, but a missing row is
    // silently filled with a default one, so a new type needs its id, its row and this count
    // changed together.
    static constexpr std::int32_t cTYPE_COUNT = 19;
    static constexpr std::int32_t cPLATFORM_00 = 0;
    static constexpr std::int32_t cPLATFORM_01 = 1;
    static constexpr std::int32_t cPLATFORM_02 = 2;
    static constexpr std::int32_t cPLATFORM_03 = 3;
    static constexpr std::int32_t cPLATFORM_04 = 4;
    static constexpr std::int32_t cPLATFORM_05 = 5;
    static constexpr std::int32_t cPLATFORM_06 = 6;
    static constexpr std::int32_t cPLATFORM_07 = 7;
    static constexpr std::int32_t cPLATFORM_08 = 8;
    static constexpr std::int32_t cPLATFORM_09 = 9;
    static constexpr std::int32_t cPLATFORM_10 = 10;
    static constexpr std::int32_t cPLATFORM_11 = 11;
    static constexpr std::int32_t cPLATFORM_12 = 12;
    static constexpr std::int32_t cPLATFORM_13 = 13;
    static constexpr std::int32_t cPLATFORM_14 = 14;
    static constexpr std::int32_t cPLATFORM_15 = 15;
    static constexpr std::int32_t cPLATFORM_16 = 16;
    static constexpr std::int32_t cPLATFORM_17 = 17;
    static constexpr std::int32_t cPLATFORM_18 = 18;

    // Row i has pID i; the template is cASSET_PATH + pName.
    static inline const std::array<clGameDefs::stAssetDef, cTYPE_COUNT> cTYPES_DEF{{
        {cPLATFORM_00, "Platform_00"}, {cPLATFORM_01, "Platform_01"}, {cPLATFORM_02, "Platform_02"},
        {cPLATFORM_03, "Platform_03"}, {cPLATFORM_04, "Platform_04"}, {cPLATFORM_05, "Platform_05"},
        {cPLATFORM_06, "Platform_06"}, {cPLATFORM_07, "Platform_07"}, {cPLATFORM_08, "Platform_08"},
        {cPLATFORM_09, "Platform_09"}, {cPLATFORM_10, "Platform_10"}, {cPLATFORM_11, "Platform_11"},
        {cPLATFORM_12, "Platform_12"}, {cPLATFORM_13, "Platform_13"}, {cPLATFORM_14, "Platform_14"},
        {cPLATFORM_15, "Platform_15"}, {cPLATFORM_16, "Platform_16"}, {cPLATFORM_17, "Platform_17"},
        {cPLATFORM_18, "Platform_18"},
    }};
};
