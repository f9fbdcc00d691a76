#pragma once
// Enemies: one definition.
#include "shared/clGameDefs.h"

#include <array>
#include <cstdint>

class clEnemyDefs {
public:
    static constexpr const char* cASSET_PATH = "Game/Enemies/";
    static constexpr std::int32_t cTYPE_COUNT = 1;
    static constexpr std::int32_t cENEMY_00 = 0;

    // Row i has pID i; the template is cASSET_PATH + pName.
    static inline const std::array<clGameDefs::stAssetDef, cTYPE_COUNT> cTYPES_DEF{{
        {cENEMY_00, "Enemy_00"},
    }};
};
