/*
 * Puts items in their starting state when they are placed, plays the swimmer animations on request
 * and moves the spinning riser. Each mDefaults sets pEnabled last, and clItem_02::update does
 * nothing until then. Parts are reached through handles that may be empty, so each is tested
 * before use.
 */
#include "level/clItem.h"

#include "engine/core/context.h"

void clItem::mHitByPlayer() {
    eng::Animator* animator = pAnimator.get();
    eng::Transform* floater = pFloater.get();
    // Both are needed before anything changes, so an item lacking one is left as it was; the
    // meshes are optional.
    if (!animator || !floater) return;
    animator->play(cANIMATION_HIT);
    if (eng::Transform* meshes = pMeshes.get()) meshes->setLocalScale(eng::Vec3(1.2f));
    floater->gameObject().setActive(false);
}

void clItem::mPlayAnimatorHanging() {
    if (eng::Animator* a = pAnimator.get()) a->crossFade(cANIMATION_HANGING, 0.25f);
}

void clItem::mPlayAnimationIdle() {
    if (eng::Animator* a = pAnimator.get()) a->crossFade(cANIMATION_IDLE, 0.25f);
}

void clItem::mPlayAnimationFall() {
    // The fall shares the hit animation.
    if (eng::Animator* a = pAnimator.get()) a->play(cANIMATION_HIT);
}

void clItem::mPlayerAnimationGoal() {
    if (eng::Animator* a = pAnimator.get()) a->play(cANIMATION_GOAL);
}

void clItem_00::mDefaults(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition,
                          const eng::Vec3& aRotation, enBehavior aBehavior, float aDelayRun) {
    mPlace(aType, aID, aPosition, aRotation, aBehavior, aDelayRun);
    if (eng::BoxCollider* c = pCollider.get()) c->setEnabled(true);
    pEnabled = true;
}

void clItem_01::mDefaults(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition,
                          const eng::Vec3& aRotation, enBehavior aBehavior, float aDelayRun) {
    mPlace(aType, aID, aPosition, aRotation, aBehavior, aDelayRun);
    // mHitByPlayer switches the float off, so a swimmer that is placed again needs it back.
    if (eng::Transform* floater = pFloater.get()) floater->gameObject().setActive(true);
    if (eng::SphereCollider* c = pCollider.get()) c->setEnabled(true);
    pEnabled = true;
}

// Works without mPlace: the rotation, behavior and delay passed in are ignored, and the item
// starts unturned.
void clItem_02::mDefaults(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition, const eng::Vec3&,
                          enBehavior, float) {
    pID = aID;
    pType = aType;
    pAngle = 0.0f;
    transform().setPosition(aPosition);
    transform().setRotation(eng::Quat(1, 0, 0, 0));
    if (eng::Transform* mesh = pMesh.get()) {
        mesh->setLocalPosition(cMESH_DEFAULT_POSITION);
        mesh->setRotation(eng::Quat(1, 0, 0, 0));
    }
    if (eng::Transform* shadow = pShadow.get()) shadow->setRotation(eng::Quat(1, 0, 0, 0));
    // No contact until the rise is past halfway; update turns the collider on.
    if (eng::BoxCollider* c = pCollider.get()) c->setEnabled(false);
    pMove.pTime = 0.0f;
    pMove.pEnabled = true;
    pEnabled = true;
}

void clItem_02::update() {
    if (!pEnabled) return;
    const float dt = eng::time().deltaTime;
    eng::Transform* mesh = pMesh.get();
    if (pMove.pEnabled) {
        pMove.pTime += dt;
        // The rise takes 0.25 s: u passes 0.5 after 0.125 s and reaches 1 after 0.25 s.
        const float u = 4.0f * pMove.pTime;
        const float y = eng::smoothStep(-0.25f, 0.25f, u);
        // Tested before the rise is ended below, so one long frame still turns the collider on:
        // 0.3 s gives u 1.2, which meets both conditions.
        if (u > 0.5f)
            if (eng::BoxCollider* c = pCollider.get(); c && !c->enabled()) c->setEnabled(true);
        if (mesh) {
            const eng::Vec3 p = mesh->localPosition();
            mesh->setLocalPosition(eng::Vec3(p.x, y, p.z));
        }
        if (u >= 1.0f) pMove.pEnabled = false;
    }
    // A frame of 0.02 s adds 3.6 degrees.
    pAngle += 180.0f * dt;
    const eng::Quat spin = eng::euler(0.0f, pAngle, 0.0f);
    if (mesh) mesh->setRotation(spin);
    if (eng::Transform* shadow = pShadow.get()) shadow->setRotation(spin);
}
