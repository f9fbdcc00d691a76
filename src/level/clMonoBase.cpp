/*
 * Gives level elements their shared behaviour: storing start values, firing and ending particle
 * effects, and switching off for warm-up. Both mFireParticle overloads lead to mFire, which
 * chooses between a world pose and a place under pParticles. Both kill methods walk the children
 * of pParticles and pass them to mKill. pTransform is set in awake, so an override has to call
 * this one to have it filled.
 */
#include "level/clMonoBase.h"

#include "engine/core/context.h"
#include "fx/clAutoDestructParticleSystem.h"
#include "util/clSceneTools.h"

void clMonoBase::mDefaults(std::int32_t, std::int32_t) {}
void clMonoBase::mDefaults(std::int32_t, std::int32_t, const eng::Vec3&) {}
void clMonoBase::mDefaults(std::int32_t, std::int32_t, const eng::Vec3&, const eng::Vec3&) {}
void clMonoBase::mDefaults(std::int32_t, std::int32_t, const eng::Vec3&, const eng::Vec3&, enBehavior,
                           float) {}

void clMonoBase::awake() {
    pTransform = clTransformRef(gameObject());
}

void clMonoBase::mFireParticle(const std::string& aParticle, const eng::Vec3& aPosition,
                               const eng::Vec3& aRotation, bool aLocal) {
    mFire(aParticle, aPosition, &aRotation, aLocal);
}

void clMonoBase::mFireParticle(const std::string& aParticle, const eng::Vec3& aPosition, bool aLocal) {
    mFire(aParticle, aPosition, nullptr, aLocal);
}

// A null aRotation means the effect keeps the rotation it was made with.
void clMonoBase::mFire(const std::string& aParticle, const eng::Vec3& aPosition, const eng::Vec3* aRotation,
                       bool aLocal) {
    if (!aLocal) {
        eng::GameObject* fx = clSceneTools::mFireParticle(aParticle, aPosition);
        if (fx && aRotation) fx->transform().setEulerAngles(*aRotation);
        return;
    }
    // Without an anchor the effect stays where it was made.
    eng::Transform* anchor = pParticles.get();
    // Without an anchor, aPosition is replaced by zero and aRotation is not applied, since both
    // are relative to the anchor.
    eng::GameObject* fx =
        clSceneTools::mFireParticleUnder(aParticle, anchor, anchor ? aPosition : eng::Vec3(0), true);
    if (fx && anchor && aRotation) fx->transform().setLocalEulerAngles(*aRotation);
}

// Unless aImmediately is set, an effect with clAutoDestructParticleSystem gets KillLoop instead of
// being destroyed here; an object lacking that component is destroyed either way.
void clMonoBase::mKill(eng::Transform& aChild, bool aImmediately) {
    eng::GameObject& obj = aChild.gameObject();
    if (!aImmediately)
        if (auto* fx = obj.getComponent<clAutoDestructParticleSystem>()) {
            fx->KillLoop();
            return;
        }
    eng::destroy(&obj);
}

void clMonoBase::mKillParticle(const std::string& aParticle, bool aImmediately) {
    eng::Transform* anchor = pParticles.get();
    if (!anchor) return;
    const auto children = anchor->children();
    // The name has to equal aParticle exactly, and every child that matches is ended, not just the
    // first.
    for (eng::Transform* child : children)
        if (child->gameObject().name() == aParticle) mKill(*child, aImmediately);
}

void clMonoBase::mKillAllParticles(bool aImmediately) {
    eng::Transform* anchor = pParticles.get();
    if (!anchor) return;
    const auto children = anchor->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        mKill(**it, aImmediately);
}

void clMonoBase::mWarmUp() {
    // pWarmUpDone is shared by all elements while pWarmUp belongs to this one, so a repeated call,
    // or one after the warm-up, does not switch the object off again.
    if (pWarmUpDone || pWarmUp) return;
    pWarmUp = true;
    gameObject().setActive(false);
}

// Goes through transform() rather than pTransform, so it does not depend on awake having run.
void clMonoBase::mPlace(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition,
                        const eng::Vec3& aRotation, enBehavior aBehavior, float aDelayRun) {
    pBehavior = aBehavior;
    pID = aID;
    pType = aType;
    pDelayRun = aDelayRun;
    transform().setPosition(aPosition);
    transform().setEulerAngles(aRotation);
}
