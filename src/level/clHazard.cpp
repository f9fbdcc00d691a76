/*
 * Places hazards, rocks the floating ones and breaks them apart. Both mDefaults go through
 * clHazard::mPlace and then set pEnabled, without which the rocking update returns at once.
 */
#include "level/clHazard.h"

#include <cmath>

#include "engine/core/context.h"
#include "engine/core/portable_math.h"
#include "shared/clGameDefs.h"

void clHazard::mShatter() {
    bool broke = false;
    for (const auto& ref : pBreakableParts)
        if (eng::BreakablePart* part = ref.get()) {
            // Only a part that goes from whole to broken here counts, so shattering an already
            // broken hazard throws up no second splash.
            const bool whole = !part->isBroken();
            part->applyDamage(100.0f);
            broke = broke || (whole && part->isBroken());
        }
    // The water thrown up where it burst.
    if (broke) {
        const eng::Vec3 at = transform().position();
        mFireParticle(clGameDefs::cPARTICLE_HAZARD_SPLASH, {at.x, 0.0f, at.z}, false);
    }
}

void clHazard::mPlace(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition,
                      const eng::Vec3& aRotation, enBehavior aBehavior, float aDelayRun,
                      eng::BoxCollider* aCollider) {
    clMonoBase::mPlace(aType, aID, aPosition, aRotation, aBehavior, aDelayRun);
    // A reused hazard may come back with its collider turned off by an earlier hit.
    if (aCollider) aCollider->setEnabled(true);
}

void clHazardRocking::mDefaults(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition,
                                const eng::Vec3& aRotation, enBehavior aBehavior, float aDelayRun) {
    mPlace(aType, aID, aPosition, aRotation, aBehavior, aDelayRun, pCollider.get());
    if (mResetsMesh())
        if (eng::Transform* mesh = pMesh.get()) mesh->setLocalPosition(eng::Vec3(0.0f));
    pEnabled = true;
}

void clHazardRocking::update() {
    if (!pEnabled) return;
    pTime += eng::time().deltaTime;
    // 0.4 * 12.566371 is about 5.03 radians a second, so one full swing takes 1.25 seconds.
    const float s = eng::pmath::sin(pTime * cBOBBING_FREQUENCY_X * 12.566371f);
    eng::Quat q = transform().localRotation();
    // x and z are overwritten with the small swing while y and w keep their values, so the turn
    // about y stays.
    q.x = cBOBBING_MAGNITUDE_X * s;
    q.z = cBOBBING_MAGNITUDE_Z * s;
    transform().setLocalRotation(q);
}

void clHazardStill::mDefaults(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition,
                              const eng::Vec3& aRotation, enBehavior aBehavior, float aDelayRun) {
    mPlace(aType, aID, aPosition, aRotation, aBehavior, aDelayRun, pCollider.get());
    pEnabled = true;
}
