#pragma once
// The scene root under which every level object lives, with one folder per element kind.
#include <cstdint>

#include "engine/core/object.h"
#include "shared/clGenericHolder.h"

class clPlayfield : public eng::Component {
public:
    // The folders of the template, one per element kind.
    struct clTransform {
        clTransformRef pPlatforms;
        clTransformRef pPlayers;
        clTransformRef pEnemies;
        clTransformRef pHazards;
        clTransformRef pItems;
        clTransformRef pProps;
        clTransformRef pProjectiles;
        clTransformRef pParticles;
    };

    clTransformRef pTransform;
    clTransform pFolder;

    void awake() override;
    // The folder of an element kind, or none for kinds without one.
    eng::Transform* mGetParentFolder(std::int32_t aType) const;
    // Activates or deactivates the whole playfield.
    void mEnabled(bool aEnabled) { gameObject().setActive(aEnabled); }
    // Destroys every particle left in the particles folder.
    void mReset();
};
