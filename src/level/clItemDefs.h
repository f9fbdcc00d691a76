#pragma once
// Items: 0 the goal trigger, 1 a swimmer, 2 the spinning riser.
#include "shared/clGameDefs.h"

#include <array>
#include <cstdint>

class clItemDefs {
public:
    static constexpr const char* cASSET_PATH = "Game/Items/";
    static constexpr std::int32_t cTYPE_COUNT = 3;
    static constexpr std::int32_t cITEM_00 = 0;
    static constexpr std::int32_t cITEM_01 = 1;
    static constexpr std::int32_t cITEM_02 = 2;

    // Row i has pID i; the template is cASSET_PATH + pName.
    static inline const std::array<clGameDefs::stAssetDef, cTYPE_COUNT> cTYPES_DEF{{
        {cITEM_00, "Item_00"},
        {cITEM_01, "Item_01"},
        {cITEM_02, "Item_02"},
    }};
};
