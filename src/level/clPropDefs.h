#pragma once
// Props: 0 to 2 decoration, 3 the splash where a swimmer lands on the island.
#include "shared/clGameDefs.h"

#include <array>
#include <cstdint>

class clPropDefs {
public:
    static constexpr const char* cASSET_PATH = "Game/Props/";
    static constexpr std::int32_t cTYPE_COUNT = 4;
    static constexpr std::int32_t cPROP_00 = 0;
    static constexpr std::int32_t cPROP_01 = 1;
    static constexpr std::int32_t cPROP_02 = 2;
    static constexpr std::int32_t cPROP_03 = 3;

    // Row i has pID i; the template is cASSET_PATH + pName.
    static inline const std::array<clGameDefs::stAssetDef, cTYPE_COUNT> cTYPES_DEF{{
        {cPROP_00, "Prop_00"},
        {cPROP_01, "Prop_01"},
        {cPROP_02, "Prop_02"},
        {cPROP_03, "Prop_03"},
    }};
};
