#include "race/clAutoPlayer.h"

#include <cmath>

#include "engine/core/context.h"
#include "engine/device/local_ad_network.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "level/clHazard.h"
#include "level/clItem.h"
#include "race/clPlayer.h"
#include "shared/clGameData.h"
#include "ui/framework/clMenuCamera.h"

namespace {

eng::Input& mInput() {
    return eng::ctx().service<eng::Input>();
}

bool mPlayVisible() {
    return clMenuCamera::mIsOnScreen("PlayButton");
}

float mSigned(float aDegrees) {
    return aDegrees > 180 ? aDegrees - 360 : aDegrees;
}

} // namespace

float clAutoPlayer::mChooseLane(const eng::Vec3& aSkier) {
    struct Thing {
        float x, halfWidth, dz;
    };
    std::vector<Thing> hazards, swimmers;
    eng::Scene& scene = eng::scene();
    if (pHazardBoxesAt != scene.structureVersion()) {
        pHazardBoxes.clear();
        for (clHazard* h : scene.findComponents<clHazard>())
            for (eng::BoxCollider* box : h->gameObject().getComponentsInChildren<eng::BoxCollider>())
                pHazardBoxes.push_back(box);
        pHazardBoxesAt = scene.structureVersion();
    }
    for (eng::BoxCollider* box : pHazardBoxes) {
        if (!box->participates()) continue;
        const eng::Bounds b = box->bounds();
        const float dz = b.min().z - aSkier.z;
        if (b.max().z < aSkier.z - 0.5f || dz > cLOOKAHEAD_HAZARD) continue;
        hazards.push_back({b.center.x, b.extents.x, std::max(dz, 0.0f)});
    }
    for (clItem* item : scene.findComponents<clItem>()) {
        if (item->pID != 1) continue;
        auto* c = item->gameObject().getComponent<eng::SphereCollider>();
        if (!c || !c->participates()) continue; // already in a chain
        const eng::Vec3 p = item->transform().position();
        const float dz = p.z - aSkier.z;
        if (dz < 0.5f || dz > cLOOKAHEAD_SWIMMER) continue;
        swimmers.push_back({p.x, 0, dz});
    }
    float best = aSkier.x, bestCost = 1e30f;
    for (int i = -19; i <= 19; ++i) {
        const float lane = 0.1f * static_cast<float>(i);
        float cost = std::fabs(lane - aSkier.x) * 0.8f;
        for (const Thing& h : hazards) {
            // The skier's front rays sit a quarter unit either side; keep a margin beyond them.
            const float gap = std::fabs(lane - h.x) - h.halfWidth - 0.6f;
            if (gap < 0)
                cost += 200.0f / (1.0f + h.dz * 0.15f);
            else if (gap < 0.5f)
                cost += 20.0f * (0.5f - gap);
        }
        for (const Thing& s : swimmers)
            if (std::fabs(lane - s.x) < 0.55f) cost -= 40.0f / (1.0f + s.dz * 0.25f);
        if (cost < bestCost) {
            bestCost = cost;
            best = lane;
        }
    }
    return best;
}

// Ads and the consent form are answered as a player would: accept the form, and close a
// full-screen ad with its close button once it may be closed.
bool clAutoPlayer::mAnswerAds() {
    if (pAdPress) {
        mPointer(2, pAdPoint);
        pAdPress = false;
        pCooldown = cTAP_COOLDOWN / 3;
        return true;
    }
    if (pCooldown > 0) return false;
    if (eng::find("ConsentDialog") && eng::find("ButtonA")) {
        eng::InputEvent tap;
        tap.type = eng::InputEvent::Type::Tap;
        tap.key = "ButtonA";
        mInput().queue(tap);
        pCooldown = cTAP_COOLDOWN;
        return true;
    }
    eng::LocalAdNetwork* ads = eng::scene().findComponent<eng::LocalAdNetwork>();
    if (!ads || !(ads->interstitialOnScreen() || ads->rewardedOnScreen())) return false;
    if (ads->closable()) {
        const eng::Vec2 c = ads->closeButtonRect().center();
        pAdPoint = {c.x, static_cast<float>(eng::screen().height) - c.y};
        mPointer(0, pAdPoint);
        pAdPress = true;
    }
    return true; // nothing else happens while a full-screen ad stands
}

void clAutoPlayer::update() {
    if (pCooldown > 0) --pCooldown;
    if (mAnswerAds()) {
        if (pDown) mRelease();
        return;
    }
    clPlayer* player = eng::scene().findComponent<clPlayer>();
    // The finger goes down only while a run is on: anywhere else it could land on a menu button
    // (rating, links) that leaves the game.
    const bool racing = player && player->pReal.pTransform && clGameData::pGame.pRunning && !mPlayVisible();
    if (!racing) {
        if (pDown) mRelease();
        mMenu();
        return;
    }
    eng::Transform* body = player->pReal.pTransform;
    mRace(body->position(), mSigned(body->eulerAngles().y));
}

void clAutoPlayer::mMenu() {
    // Only once the menu has come to rest: while it springs in, a tap aimed at Play can land
    // on the buttons beside it (rating, links), which leave the game.
    eng::Vec2 play;
    const bool visible = mPlayVisible() && clMenuCamera::mScreenPointOf("PlayButton", play);
    const bool resting = visible && pPlaySeen && play == pPlayLast;
    pPlaySeen = visible;
    pPlayLast = play;
    if (pCooldown > 0 || !resting) return;
    eng::InputEvent tap;
    tap.type = eng::InputEvent::Type::Tap;
    tap.key = "PlayButton";
    mInput().queue(tap);
    pCooldown = cTAP_COOLDOWN;
    ++pRuns;
}

void clAutoPlayer::mPointer(int aType, const eng::Vec2& aPos) {
    const bool touch = mInput().touchDevice();
    eng::InputEvent e;
    e.position = aPos;
    using T = eng::InputEvent::Type;
    if (aType == 0)
        e.type = touch ? T::TouchDown : T::MouseDown;
    else if (aType == 1)
        e.type = touch ? T::TouchMove : T::MouseMove;
    else
        e.type = touch ? T::TouchUp : T::MouseUp;
    mInput().queue(e);
}

void clAutoPlayer::mRelease() {
    mPointer(2, mInput().mousePosition());
    pDown = false;
}

void clAutoPlayer::mRace(const eng::Vec3& aSkier, float aHeading) {
    eng::Camera* cam = clMenuCamera::mFindCamera();
    if (!cam) return;
    const eng::Screen& s = eng::screen();
    const float pixelsPerUnit = static_cast<float>(s.height) / (2.0f * cam->orthographicSize);
    const float cx = static_cast<float>(s.width) * 0.5f, y = static_cast<float>(s.height) * 0.3f;
    const float lane = mChooseLane(aSkier);
    const float want = eng::clampf((lane - aSkier.x) * cHEADING_PER_UNIT, -24.0f, 24.0f);
    if (!pDown) {
        pPointerX = 0;
        mPointer(0, {cx, y});
        pDown = true;
        return;
    }
    // Close the gap between the heading seen and the one wanted by moving the finger.
    pPointerX += 0.7f * (want - aHeading) / 22.0f;
    const float half = static_cast<float>(s.width) * 0.5f / pixelsPerUnit - 0.2f;
    if (std::fabs(pPointerX) > half) {
        mRelease(); // the finger ran off the screen: lift and place it again
        return;
    }
    mPointer(1, {cx + pPointerX * pixelsPerUnit, y});
}
