/*
 * Hands five copies of one item to the asset cache in a single frame, then goes idle until it is
 * enabled again. Both helpers do nothing when clGameRefs has no asset manager.
 */
#include "level/clDispenser.h"

#include "level/clAssetManager.h"
#include "shared/clGameDefs.h"
#include "shared/clGameRefs.h"

void clDispenser::update() {
    if (!pEnabled) return;
    // z is 100 + 50k, so the five stand at 100, 150, 200, 250 and 300.
    for (int k = 0; k < 5; ++k)
        mCreateElement(clGameDefs::cGAME_ELEMENT_ITEM, 0,
                       eng::Vec3(0.0f, 0.33f, 100.0f + 50.0f * static_cast<float>(k)),
                       eng::Vec3(0.0f, 180.0f, 0.0f), 0, 0.0f);
    pEnabled = false;
}

void clDispenser::mCreateElement(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition,
                                 const eng::Vec3& aRotation) {
    clAssetManager* assets = clGameRefs::pAssetManager.get();
    if (!assets) return;
    // mSetAssetDefaults is not passed the object, so this call has to come directly before it.
    assets->mCreateAsset(aType, aID);
    assets->mSetAssetDefaults(aType, aID, aPosition, aRotation);
}

void clDispenser::mCreateElement(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition,
                                 const eng::Vec3& aRotation, std::int32_t aBehavior, float aDelayRun) {
    clAssetManager* assets = clGameRefs::pAssetManager.get();
    if (!assets) return;
    assets->mCreateAsset(aType, aID);
    assets->mSetAssetDefaults(aType, aID, aPosition, aRotation,
                              static_cast<clMonoBase::enBehavior>(aBehavior), aDelayRun);
}
