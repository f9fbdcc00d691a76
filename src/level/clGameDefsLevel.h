#pragma once
// The game definitions the level code needs: element kinds and the definition record.
// They belong to clGameDefs; until the boot folder has it, this header carries them.
#if __has_include("boot/clGameDefs.h")
#include "boot/clGameDefs.h"
#else
#include <cstdint>
#include <string>

class clGameDefs {
public:
    static constexpr std::int32_t cGAME_ELEMENT_NULL = -1;
    static constexpr std::int32_t cGAME_ELEMENT_PLAYER = 0;
    static constexpr std::int32_t cGAME_ELEMENT_PLATFORM = 1;
    static constexpr std::int32_t cGAME_ELEMENT_ITEM = 2;
    static constexpr std::int32_t cGAME_ELEMENT_BARRIER = 3;
    static constexpr std::int32_t cGAME_ELEMENT_HAZARD = 4;
    static constexpr std::int32_t cGAME_ELEMENT_ENEMY = 5;
    static constexpr std::int32_t cGAME_ELEMENT_PROP = 6;
    static constexpr std::int32_t cGAME_ELEMENT_SPECIAL = 7;
    static constexpr std::int32_t cGAME_ELEMENT_PROJECTILE = 100;
    static constexpr std::int32_t cGAME_ELEMENT_PARTICLE = 101;

    // One row of an element definition table.
    struct stAssetDef {
        std::int32_t pID;
        std::string pName;
        stAssetDef(std::int32_t aID, std::string aName) : pID(aID), pName(std::move(aName)) {}
    };
};
#endif
