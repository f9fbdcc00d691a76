/*
 * Finds the playfield's element folders once, when it wakes, and keeps a reference to each in
 * pFolder. Code that places an element can then ask mGetParentFolder for the folder of its kind,
 * and mReset clears out the particles. Both depend on awake having run, since pFolder is empty
 * until then.
 */
#include "shared/clPlayfield.h"

#include "engine/core/context.h"
#include "shared/clGameDefs.h"

namespace {
// A folder the template lacks is no error: its reference stays empty, so mGetParentFolder returns
// null for that kind and mReset does nothing.
clTransformRef mFolder(eng::Transform& aRoot, const char* aName) {
    eng::Transform* t = aRoot.find(aName);
    return t ? clTransformRef(t->gameObject()) : clTransformRef();
}
} // namespace

void clPlayfield::awake() {
    eng::Transform& root = transform();
    pTransform = clTransformRef(gameObject());
    pFolder.pPlatforms = mFolder(root, "Platforms");
    pFolder.pPlayers = mFolder(root, "Players");
    pFolder.pEnemies = mFolder(root, "Enemies");
    pFolder.pHazards = mFolder(root, "Hazards");
    pFolder.pItems = mFolder(root, "Items");
    pFolder.pProps = mFolder(root, "Props");
    pFolder.pProjectiles = mFolder(root, "Projectiles");
    pFolder.pParticles = mFolder(root, "Particles");
}

eng::Transform* clPlayfield::mGetParentFolder(std::int32_t aType) const {
    switch (aType) {
    case clGameDefs::cGAME_ELEMENT_PLAYER:
        return pFolder.pPlayers.get();
    case clGameDefs::cGAME_ELEMENT_PLATFORM:
        return pFolder.pPlatforms.get();
    case clGameDefs::cGAME_ELEMENT_ITEM:
        return pFolder.pItems.get();
    case clGameDefs::cGAME_ELEMENT_HAZARD:
        return pFolder.pHazards.get();
    case clGameDefs::cGAME_ELEMENT_ENEMY:
        return pFolder.pEnemies.get();
    case clGameDefs::cGAME_ELEMENT_PROP:
        return pFolder.pProps.get();
    case clGameDefs::cGAME_ELEMENT_PROJECTILE:
        return pFolder.pProjectiles.get();
    case clGameDefs::cGAME_ELEMENT_PARTICLE:
        return pFolder.pParticles.get();
    default:
        return nullptr;
    }
}

// Only the particles go; elements in the other seven folders stay.
void clPlayfield::mReset() {
    eng::Transform* particles = pFolder.pParticles.get();
    if (!particles) return;
    for (eng::Transform* child : particles->children())
        eng::destroy(&child->gameObject());
}
