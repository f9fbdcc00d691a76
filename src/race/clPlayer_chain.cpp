// The swimmer chain of the skier: the pick-up swing, trailing in the wake, the knock-off of
// the rear half, and the flight onto the island's markers at the goal.
#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/context.h"
#include "engine/physics/collider.h"
#include "engine/render/trail_renderer.h"
#include "level/clAssetManager.h"
#include "level/clItem.h"
#include "race/clEngine.h"
#include "race/clIsland.h"
#include "race/clMainCamera.h"
#include "race/clPlayer.h"
#include "shared/clGameDefs.h"
#include "shared/clGameRefs.h"
#include "shared/clPlayfield.h"

namespace {

eng::Transform* mPlayfieldFolder(std::int32_t aType) {
    clPlayfield* playfield = clGameRefs::pPlayfield.get();
    return playfield ? playfield->mGetParentFolder(aType) : nullptr;
}

clEngine* mEngine() {
    return clGameRefs::pEngine ? clGameRefs::pEngine->pScript.get() : nullptr;
}

} // namespace

void clPlayer::mSwimmerPickUp(eng::Collider& aCollider) {
    clItem* item = aCollider.gameObject().getComponentInParent<clItem>();
    if (!item) return;
    eng::GameObject& obj = item->gameObject();
    obj.transform().setParent(pContainer, true);
    // Switched off so a second contact cannot add the same swimmer to the chain again.
    aCollider.setEnabled(false);
    item->mHitByPlayer();
    stSwimmer s;
    s.pCtrl = enSwimCtrl::Insert;
    s.pScript = eng::Ref<clItem>(item);
    s.pMeshes = item->pMeshes.get();
    s.pTransform = eng::Ref<eng::GameObject>(&obj);
    s.pAnimator = item->pAnimator;
    // The index in pSwimmers is the place in the chain, 0 being nearest the skier, so newcomers
    // join at the rear.
    pSwimmers.push_back(s);
}

void clPlayer::mSwimmers() {
    std::size_t n = 0;
    if (eng::TrailRenderer* trail = pTrail.get()) {
        // The newest points when the wake holds more than the buffer.
        const auto& pts = trail->points();
        // With 250 points first is 150 and the last 100 are copied; n tells mSwimmerTrailing how
        // many entries are valid. Without a trail n stays 0 and trailing swimmers hold still.
        const std::size_t first = pts.size() > cTRAIL_RECORDED ? pts.size() - cTRAIL_RECORDED : 0;
        for (std::size_t i = first; i < pts.size(); ++i)
            TrailRecorded[n++] = pts[i].position;
    }
    // Indexed, with the size read again each time, because mSwimmerFall may erase the entry it is
    // given.
    for (std::size_t i = 0; i < pSwimmers.size(); ++i) {
        const int idx = static_cast<int>(i);
        switch (pSwimmers[i].pCtrl) {
        case enSwimCtrl::Insert:
            mSwimmerInsert(idx);
            break;
        case enSwimCtrl::Trail:
            mSwimmerTrailing(static_cast<int>(n), idx);
            break;
        case enSwimCtrl::Fall:
            mSwimmerFall(idx);
            break;
        case enSwimCtrl::Goal:
            mSwimmerGoal();
            break;
        case enSwimCtrl::Null:
            break;
        }
    }
}

void clPlayer::mSwimmerInsert(int aSwimmerIdx) {
    stSwimmer& s = pSwimmers[static_cast<std::size_t>(aSwimmerIdx)];
    eng::GameObject* obj = s.pTransform.get();
    pInsert.pTime += eng::time().deltaTime;
    // t runs from 0 to 1 over 0.8 s of the clock in pInsert. Half way, the pivot stands at -120
    // degrees and the meshes are scaled by 1.1 on all axes.
    const float t = pInsert.pTime / 0.8f;
    if (pInsert.pPivot) pInsert.pPivot->setLocalRotation(eng::euler(eng::lerp(0.0f, -240.0f, t), 0, 0));
    if (obj && pInsert.pPoint) {
        obj->transform().setParent(pInsert.pPoint, false);
        obj->transform().setLocalPosition({0, 0, 0});
    }
    if (s.pMeshes) {
        const float k = eng::lerp(1.2f, 1.0f, t);
        s.pMeshes->setLocalScale({1.1f, k, k});
    }
    // The splash comes before the swing ends, when the clock reads 0.64 s, and pDiveParFire keeps
    // it to one per swimmer. Its place moves back along the chain: index 2 gives z = -2.3.
    if (t >= 0.8f && !s.pDiveParFire) {
        eng::GameObject* splash =
            mFireParticle(clGameDefs::cPARTICLE_DIVE_SPLASH,
                          {0, 0, -(0.25f * static_cast<float>(aSwimmerIdx) + 1.8f)}, true);
        s.pDiveParFire = true;
        s.pDiveParObj = eng::Ref<eng::GameObject>(splash);
    }
    if (t >= 1.0f) {
        if (clItem* item = s.pScript.get()) item->mPlayAnimatorHanging();
        if (obj) {
            obj->transform().setParent(pContainer, false);
            obj->transform().setLocalRotation(eng::Quat(1, 0, 0, 0));
            obj->transform().setLocalPosition({0, 0, 0});
        }
        // Taken out of the container so the splash stays where it fell instead of being towed
        // along.
        if (eng::GameObject* splash = s.pDiveParObj.get())
            splash->transform().setParent(mPlayfieldFolder(clGameDefs::cGAME_ELEMENT_PARTICLE), true);
        s.pCtrl = enSwimCtrl::Trail;
        s.pDiveParObj.reset();
        if (pInsert.pPivot) pInsert.pPivot->setLocalRotation(eng::Quat(1, 0, 0, 0));
        pInsert.pTime = 0;
    }
}

void clPlayer::mSwimmerTrailing(int aTrailLength, int aSwimmerIdx) {
    stSwimmer& s = pSwimmers[static_cast<std::size_t>(aSwimmerIdx)];
    eng::GameObject* obj = s.pTransform.get();
    if (!obj || !pReal.pTransform) return;
    // Swimmers further back read older wake points: with 100 points, index 0 reads entry 93 and
    // index 3 reads 87. A wake still too short gives a negative k, and the swimmer is left where
    // it is.
    const int k = aTrailLength - (cSWIMMER_INDEX_TRAIL_START + cSWIMMER_INDEX_TRAIL_ADD * aSwimmerIdx);
    // The distance is kept in world z from the skier, not along the wake, so the gaps do not
    // change with speed: index 3 hangs 1.8 + 0.5 * 3 = 3.3 behind.
    const float z =
        pReal.pTransform->position().z -
        (cSWIMMER_DISTANCE_TO_JETSKI + cSWIMMER_DISTANCE_BETWEEN_SWIMMERS * static_cast<float>(aSwimmerIdx));
    if (k < 0) return;
    const eng::Vec3 p = TrailRecorded[static_cast<std::size_t>(k)];
    const eng::Vec3 target{p.x, p.y + 0.25f, z};
    eng::Transform& tr = obj->transform();
    const eng::Vec3 here = tr.position();
    // x and y ease towards the wake point by a share that grows with speed, about 0.27 a frame at
    // speed 16 and 60 frames a second; z is set outright below.
    const eng::Vec3 q = eng::lerp(here, target, pSpeed.pValue * eng::time().deltaTime);
    const eng::Vec3 skier =
        pVisual.pTransform ? pVisual.pTransform->position() : pReal.pTransform->position();
    const eng::Vec3 d = skier - here;
    tr.setPosition({q.x, q.y, z});
    if (eng::sqrMagnitude(d) > 0) tr.setRotation(eng::lookRotation(d, {0, 0, 1}));
}

void clPlayer::mSwimmerFall(int aSwimmerIdx) {
    stSwimmer& s = pSwimmers[static_cast<std::size_t>(aSwimmerIdx)];
    // mSwimmerFalls sets pTime to zero, which marks the first frame here: the swimmer leaves the
    // container so the skier stops carrying it.
    if (s.pTime == 0)
        if (eng::GameObject* obj = s.pTransform.get())
            obj->transform().setParent(mPlayfieldFolder(clGameDefs::cGAME_ELEMENT_ITEM), true);
    const float dt = eng::time().deltaTime;
    if (s.pTime + dt >= 0.5f) {
        // Erasing moves the swimmers behind one place up, to a nearer distance and a newer wake
        // point. After it s no longer refers to this swimmer, hence the return.
        pSwimmers.erase(pSwimmers.begin() + aSwimmerIdx);
        return;
    }
    s.pTime += dt;
}

void clPlayer::mSwimmerFalls(stSwimmer& aSwimmer) {
    if (clItem* item = aSwimmer.pScript.get()) item->mPlayAnimatorHanging();
    aSwimmer.pCtrl = enSwimCtrl::Fall;
    aSwimmer.pTime = 0;
}

void clPlayer::mSwimmersKnockOff() {
    const std::size_t m = pSwimmers.size();
    if (m == 0) return;
    // A lone swimmer needs its own case because 1 / 2 is 0 and the loop below would drop none.
    // With five, m - m / 2 is 3 and indices 4 and 3 fall. Entries are marked here and erased later
    // by mSwimmerFall.
    if (m == 1) {
        mSwimmerFalls(pSwimmers[0]);
        return;
    }
    for (std::size_t i = m; i-- > m - m / 2;)
        mSwimmerFalls(pSwimmers[i]);
}

// Ends the run in one of two ways: with swimmers, each is sent to the island marker of its index
// and mSwimmerGoal reports victory when all are done; with none, defeat is reported at once. Both
// restart pSpeed.pTime for the braking in mDecelerate.
void clPlayer::mGoalReached() {
    const std::size_t m = pSwimmers.size();
    if (m > 0) {
        clIsland* island = clGameRefs::pIsland.get();
        for (std::size_t i = 0; i < m; ++i) {
            stSwimmer& s = pSwimmers[i];
            const eng::Vec3 goal =
                island ? island->mGetGoalPosition(static_cast<std::int32_t>(i)) : eng::Vec3(0);
            eng::GameObject* obj = s.pTransform.get();
            if (obj) obj->transform().setParent(mPlayfieldFolder(clGameDefs::cGAME_ELEMENT_ITEM), true);
            if (clItem* item = s.pScript.get()) item->mPlayerAnimationGoal();
            s.pCtrl = enSwimCtrl::Goal;
            s.pGoalPos = goal;
            s.pStartPos = obj ? obj->transform().position() : eng::Vec3(0);
            s.pGoalSpeed = 6.0f + 0.2f * static_cast<float>(i);
            if (i + 1 == m && clGameRefs::pMainCamera)
                if (clMainCamera* cam = clGameRefs::pMainCamera->pScript.get()) {
                    cam->pGoalPosition = s.pTransform;
                    cam->pPrgCtrl = clMainCamera::enPrgCtrl::Goal;
                }
        }
        pSpeed.pTime = 0;
    } else {
        pSpeed.pTime = 0;
        if (clEngine* engine = mEngine()) engine->mEventPlayerGameDefeat(2.0f);
    }
    pPrgCtrl = enPrgCtrl::Goal;
}

void clPlayer::mSwimmerGoal() {
    const float dt = eng::time().deltaTime;
    std::size_t landed = 0;
    for (stSwimmer& s : pSwimmers) {
        eng::GameObject* obj = s.pTransform.get();
        if (!obj) {
            // A swimmer whose object is gone cannot land; it no longer holds the run.
            s.pCtrl = enSwimCtrl::Null;
            ++landed;
            continue;
        }
        eng::Transform& tr = obj->transform();
        const eng::Vec3 S = s.pStartPos, G = s.pGoalPos, here = tr.position();
        const float D = G.z - S.z;
        const float z = eng::moveTowards(here.z, G.z, s.pGoalSpeed * dt);
        const float u = z - S.z;
        // The arc rises 10 units above the straight line half way: 40 u (D - u) / D^2.
        float y = G.y;
        // At D = 20 and u = 5 the added height is 40 * 5 * 15 / 400 = 7.5. When start and goal
        // share one z there is nothing to divide by, and y is the goal's height.
        if (D != 0) y = eng::lerp(S.y, G.y, u / D) + (z - G.z) * (10.0f * u) / (D * (-0.25f * D));
        // x follows the swimmer's own clock over 2.5 s while z follows its speed, so one may
        // arrive before the other; the landing test needs both.
        const float x = eng::lerp(S.x, G.x, (s.pTime + dt) / 2.5f);
        const eng::Vec3 p{x, y, z};
        if (!eng::samePosition(p, here)) tr.setRotation(eng::lookRotation(p - here, {0, 0, -1}));
        tr.setPosition(p);
        if (!s.pCrater && eng::distance(p, G) < 2.0f) {
            if (clAssetManager* assets = clGameRefs::pAssetManager.get()) {
                assets->mCreateAsset(clGameDefs::cGAME_ELEMENT_PROP, 3);
                assets->mSetAssetDefaults(clGameDefs::cGAME_ELEMENT_PROP, 3, G, {0, 0, 0},
                                          clMonoBase::enBehavior::Null, 0);
            }
            mFireParticle(clGameDefs::cPARTICLE_HOLE, G, false);
            s.pCrater = true;
        }
        // Null marks a landed swimmer: it is counted below and does not enter this block again.
        if (eng::samePosition(p, G) && s.pCtrl != enSwimCtrl::Null) {
            // On its feet, facing back down the course to the skier and the camera.
            tr.setLocalRotation(eng::euler(0, 180, 0));
            if (clItem* item = s.pScript.get()) item->mPlayAnimationIdle();
            s.pCtrl = enSwimCtrl::Null;
        }
        s.pTime += dt;
        if (s.pCtrl == enSwimCtrl::Null) ++landed;
    }
    // No swimmer is left in Goal now, so mSwimmers does not call this again and the victory is
    // reported once. Null also ends the skier's own steps in update.
    if (landed == pSwimmers.size()) {
        if (clEngine* engine = mEngine()) engine->mEventPlayerGameVictory(2.0f);
        pPrgCtrl = enPrgCtrl::Null;
    }
}
