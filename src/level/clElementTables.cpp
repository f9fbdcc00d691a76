/*
 * Maps an element kind to its template path prefix and definition rows, and to a word for
 * messages. Both lookups are switches over the clGameDefs kinds; mFind covers the five kinds that
 * have rows, mKindName names eight.
 */
#include "level/clElementTables.h"

#include "level/clEnemyDefs.h"
#include "level/clHazardDefs.h"
#include "level/clItemDefs.h"
#include "level/clPlatformDefs.h"
#include "level/clPropDefs.h"

const stElementTable* clElementTables::mFind(std::int32_t aType) {
    // Built once, on the first call, and kept for the rest of the run, so a returned pointer stays
    // valid and is not the caller's to free. The spans view the cTYPES_DEF arrays without copying
    // them.
    static const stElementTable platforms{clPlatformDefs::cASSET_PATH, clPlatformDefs::cTYPES_DEF};
    static const stElementTable items{clItemDefs::cASSET_PATH, clItemDefs::cTYPES_DEF};
    static const stElementTable hazards{clHazardDefs::cASSET_PATH, clHazardDefs::cTYPES_DEF};
    static const stElementTable enemies{clEnemyDefs::cASSET_PATH, clEnemyDefs::cTYPES_DEF};
    static const stElementTable props{clPropDefs::cASSET_PATH, clPropDefs::cTYPES_DEF};
    switch (aType) {
    case clGameDefs::cGAME_ELEMENT_PLATFORM:
        return &platforms;
    case clGameDefs::cGAME_ELEMENT_ITEM:
        return &items;
    case clGameDefs::cGAME_ELEMENT_HAZARD:
        return &hazards;
    case clGameDefs::cGAME_ELEMENT_ENEMY:
        return &enemies;
    case clGameDefs::cGAME_ELEMENT_PROP:
        return &props;
    default:
        return nullptr;
    }
}

const char* clElementTables::mKindName(std::int32_t aType) {
    switch (aType) {
    case clGameDefs::cGAME_ELEMENT_PLAYER:
        return "player";
    case clGameDefs::cGAME_ELEMENT_PLATFORM:
        return "platform";
    case clGameDefs::cGAME_ELEMENT_ITEM:
        return "item";
    case clGameDefs::cGAME_ELEMENT_BARRIER:
        return "barrier";
    case clGameDefs::cGAME_ELEMENT_HAZARD:
        return "hazard";
    case clGameDefs::cGAME_ELEMENT_ENEMY:
        return "enemy";
    case clGameDefs::cGAME_ELEMENT_PROP:
        return "prop";
    case clGameDefs::cGAME_ELEMENT_SPECIAL:
        return "special";
    default:
        // Reached by the projectile, particle and null kinds too. The number is not part of the
        // text, so clLevelCheck prints it alongside.
        return "unknown";
    }
}
