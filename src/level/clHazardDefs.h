/*
 * Lists the hazard templates by id: a level element's id picks a row, and the row's name completes
 * the template path, so id 6 gives Game/Hazards/Hazard_10.
 */
#pragma once
// Hazards: the name number and the id differ from id 6 on (id 6 is Hazard_10).
#include "shared/clGameDefs.h"

#include <array>
#include <cstdint>

class clHazardDefs {
public:
    static constexpr const char* cASSET_PATH = "Game/Hazards/";
    // Sizes the table below, so a new row needs this raised too. clLevelCheck accepts ids from 0
    // up to the last row, so they must stay without gaps.
    static constexpr std::int32_t cTYPE_COUNT = 14;
    // Level files store these numbers; renumbering would change which hazard an existing file
    // places.
    static constexpr std::int32_t cHAZARD_00 = 0;
    static constexpr std::int32_t cHAZARD_01 = 1;
    static constexpr std::int32_t cHAZARD_02 = 2;
    static constexpr std::int32_t cHAZARD_03 = 3;
    static constexpr std::int32_t cHAZARD_04 = 4;
    static constexpr std::int32_t cHAZARD_05 = 5;
    // Ids run on across the gap in the names: Hazard_17 is id 13.
    static constexpr std::int32_t cHAZARD_10 = 6;
    static constexpr std::int32_t cHAZARD_11 = 7;
    static constexpr std::int32_t cHAZARD_12 = 8;
    static constexpr std::int32_t cHAZARD_13 = 9;
    static constexpr std::int32_t cHAZARD_14 = 10;
    static constexpr std::int32_t cHAZARD_15 = 11;
    static constexpr std::int32_t cHAZARD_16 = 12;
    static constexpr std::int32_t cHAZARD_17 = 13;

    // Row i has pID i; the template is cASSET_PATH + pName.
    static inline const std::array<clGameDefs::stAssetDef, cTYPE_COUNT> cTYPES_DEF{{
        {cHAZARD_00, "Hazard_00"},
        {cHAZARD_01, "Hazard_01"},
        {cHAZARD_02, "Hazard_02"},
        {cHAZARD_03, "Hazard_03"},
        {cHAZARD_04, "Hazard_04"},
        {cHAZARD_05, "Hazard_05"},
        {cHAZARD_10, "Hazard_10"},
        {cHAZARD_11, "Hazard_11"},
        {cHAZARD_12, "Hazard_12"},
        {cHAZARD_13, "Hazard_13"},
        {cHAZARD_14, "Hazard_14"},
        {cHAZARD_15, "Hazard_15"},
        {cHAZARD_16, "Hazard_16"},
        {cHAZARD_17, "Hazard_17"},
    }};
};
