/*
 * Publishes the island through clGameRefs when it wakes, so the engine can ask for a marker's
 * position without holding the island itself.
 */
#include "race/clIsland.h"

#include "shared/clGameRefs.h"

void clIsland::awake() {
    clGameRefs::pIsland = eng::Ref<clIsland>(this);
}

eng::Vec3 clIsland::mGetGoalPosition(std::int32_t aIndex) const {
    if (aIndex < 0 || static_cast<std::size_t>(aIndex) >= pMarkers.size()) return eng::Vec3(0.0f);
    eng::Transform* marker = pMarkers[static_cast<std::size_t>(aIndex)].get();
    return marker ? marker->position() : eng::Vec3(0.0f);
}
