// The skier: a figure in a red wetsuit on two yellow skis, holding the tow bar, with its
// wake, its trigger sphere, the chain container, the pick-up swing and the camera marks.
#include "content/clContent.h"
#include "content/particles/clSpray.h"
#include "engine/anim/animator.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/trail_renderer.h"
#include "race/clPlayer.h"
#include "race/clPlayerCollider.h"

namespace {

using eng::Color;
using eng::Vec3;

const Color cSUIT{0.93f, 0.22f, 0.2f};
const Color cSUIT_DARK{0.2f, 0.22f, 0.35f};
const Color cSKIN{0.98f, 0.78f, 0.6f};
const Color cHAIR{0.35f, 0.2f, 0.1f};
const Color cSKI{1.0f, 0.84f, 0.18f};
const Color cVEST{1.0f, 0.6f, 0.1f};

eng::GameObject& mChild(eng::GameObject& aParent, const char* aName, Vec3 aPos = Vec3(0)) {
    eng::GameObject* o = aParent.scene().createObject(aName, &aParent.transform());
    o->transform().setLocalPosition(aPos);
    return *o;
}

eng::GameObject& mPart(eng::GameObject& aParent, const char* aName, std::shared_ptr<eng::Mesh> aMesh,
                       Vec3 aPos, Vec3 aEuler = Vec3(0)) {
    static const std::shared_ptr<eng::Material> cMAT = eng::Material::lit();
    eng::GameObject& o = mChild(aParent, aName, aPos);
    o.transform().setLocalEulerAngles(aEuler);
    o.addComponent<eng::MeshRenderer>(std::move(aMesh), cMAT);
    return o;
}

// A limb hangs from its joint: the mesh sits below the joint object, so rotating the joint swings it.
eng::GameObject& mLimb(eng::GameObject& aParent, const char* aName, Vec3 aJoint, float aLength, float aRadius,
                       Color aColor) {
    eng::GameObject& joint = mChild(aParent, aName, aJoint);
    mPart(joint, "Mesh", eng::meshes::capsule(aRadius, aLength, 8, aColor),
          {0, -aLength * 0.5f + aRadius, 0});
    return joint;
}

eng::PoseKey k(float aTime, Vec3 aValue) {
    return {aTime, aValue};
}

std::shared_ptr<const eng::AnimatorController> mController() {
    static std::shared_ptr<const eng::AnimatorController> c = [] {
        auto ctl = std::make_shared<eng::AnimatorController>();
        // Knees bent, leaning back against the rope, a gentle pumping of the legs.
        eng::PoseClip ski{"Ski_Idle", 1.2f, true, 1, {}};
        ski.tracks.push_back({"Body",
                              {k(0, {-12, 0, 0}), k(0.5f, {-9, 0, 0}), k(1, {-12, 0, 0})},
                              {k(0, {0, 0.95f, 0}), k(0.5f, {0, 1.0f, 0}), k(1, {0, 0.95f, 0})}});
        ski.tracks.push_back({"Body/LegL", {k(0, {-25, 0, 0}), k(0.5f, {-20, 0, 0}), k(1, {-25, 0, 0})}, {}});
        ski.tracks.push_back({"Body/LegR", {k(0, {-25, 0, 0}), k(0.5f, {-20, 0, 0}), k(1, {-25, 0, 0})}, {}});
        ski.tracks.push_back({"Body/Torso/Head", {k(0, {8, 0, 0}), k(1, {8, 0, 0})}, {}});
        ctl->addState("Base Layer", ski);
        // Both hands on the tow bar in front.
        eng::PoseClip hold{"Hold", 1, true, 1, {}};
        hold.tracks.push_back({"Body/Torso/ArmL", {k(0, {-75, 0, -8})}, {}});
        hold.tracks.push_back({"Body/Torso/ArmR", {k(0, {-75, 0, 8})}, {}});
        ctl->addState("UpperBody", hold);
        // Arms spread wide, let go of the rope.
        eng::PoseClip cristo{"Cristo", 0.6f, false, 1, {}};
        cristo.tracks.push_back({"Body/Torso/ArmL", {k(0, {-75, 0, -8}), k(1, {0, 0, -95})}, {}});
        cristo.tracks.push_back({"Body/Torso/ArmR", {k(0, {-75, 0, 8}), k(1, {0, 0, 95})}, {}});
        ctl->addState("UpperBody", cristo);
        return ctl;
    }();
    return c;
}

} // namespace

static void mBuildPlayer(eng::GameObject& root) {
    auto* player = root.addComponent<clPlayer>();
    const int playerLayer = eng::LayerMask::nameToLayer("Player");

    // The moving body: heading, position, the colliders, the wake and the marks that ride with it.
    eng::GameObject& real = mChild(root, "Real");
    auto* body = real.addComponent<eng::SphereCollider>(0.45f, Vec3(0, 0.8f, 0));
    real.setLayer(playerLayer);
    player->pReal.pTransform = &real.transform();
    player->pReal.pCollider = eng::Ref<eng::SphereCollider>(body);
    player->pCollider = player->pReal.pCollider;

    eng::GameObject& trigger = mChild(real, "Trigger");
    trigger.setLayer(playerLayer);
    auto* sphere = trigger.addComponent<eng::SphereCollider>(0.7f, Vec3(0, 0.5f, 0.2f), true);
    auto* forward = trigger.addComponent<clPlayerCollider>();
    forward->pCollider = eng::Ref<eng::SphereCollider>(sphere);
    forward->pPlayerScript = eng::Ref<clPlayer>(player);

    // A point every quarter unit kept 1.2 s: at full speed about 77 points, so the chain's
    // "seven points, then two more per swimmer" lands 1.75 units back and half a unit apart.
    // Drawn as foam lying on the waves, as wide as the skis, spreading a little as it breaks up.
    eng::GameObject& wake = mChild(real, "Wake", {0, 0.04f, -0.35f});
    auto* trail = wake.addComponent<eng::TrailRenderer>();
    clSpray::mWake(*trail, {.pTime = 1.2f,
                            .pMinVertexDistance = 0.25f,
                            .pStartWidth = 0.6f,
                            .pEndWidth = 1.1f,
                            .pStartAlpha = 0.9f,
                            .pLanes = 4});
    player->pTrail = eng::Ref<eng::TrailRenderer>(trail);

    // Spray where the skis cut the water: thrown up and out to both sides, left behind as they
    // go. One system for both skis: each is a draw of its own.
    eng::GameObject& spray = mChild(real, "Spray", {0, 0.05f, 0.3f});
    spray.transform().setLocalEulerAngles({-30, 0, 0});
    clSpray::mSkiSpray(*spray.addComponent<eng::ParticleSystem>());

    eng::GameObject& pivot = mChild(real, "InsertPivot", {0, 1.0f, 0});
    eng::GameObject& point = mChild(pivot, "InsertPoint", {0, -0.6f, 1.2f});
    player->pInsert.pPivot = &pivot.transform();
    player->pInsert.pPoint = &point.transform();

    player->pCamera.pPosition = &mChild(real, "CameraPosition", {0, 4, -9});
    player->pCamera.pLookAt = &mChild(real, "CameraLookAt", {0, 1, 4});

    // The drawn body follows the moving body; the bobbing child rolls and heaves on the waves.
    eng::GameObject& visual = mChild(root, "Visual");
    eng::GameObject& bobbing = mChild(visual, "Bobbing");
    eng::GameObject& meshes = mChild(bobbing, "Meshes");
    player->pVisual.pTransform = &visual.transform();
    player->pVisual.pBobbing = &bobbing.transform();
    player->pVisual.pMeshes = &meshes.transform();

    eng::GameObject& skiL =
        mPart(meshes, "SkiL", eng::meshes::box({0.16f, 0.05f, 1.7f}, cSKI), {-0.17f, 0.03f, 0.15f});
    eng::GameObject& skiR =
        mPart(meshes, "SkiR", eng::meshes::box({0.16f, 0.05f, 1.7f}, cSKI), {0.17f, 0.03f, 0.15f});
    mPart(skiL, "Tip", eng::meshes::wedge({0.16f, 0.12f, 0.25f}, cSKI), {0, 0.05f, 0.95f});
    mPart(skiR, "Tip", eng::meshes::wedge({0.16f, 0.12f, 0.25f}, cSKI), {0, 0.05f, 0.95f});
    player->pVisual.pSkiL = &skiL.transform();
    player->pVisual.pSkiR = &skiR.transform();

    eng::GameObject& character = mChild(meshes, "Character");
    player->pVisual.pCharacter = &character.transform();
    eng::GameObject& hips = mChild(character, "Body", {0, 0.95f, 0});
    mLimb(hips, "LegL", {-0.14f, 0, 0}, 0.95f, 0.11f, cSUIT_DARK);
    mLimb(hips, "LegR", {0.14f, 0, 0}, 0.95f, 0.11f, cSUIT_DARK);
    eng::GameObject& torso = mChild(hips, "Torso");
    mPart(torso, "Chest", eng::meshes::capsule(0.21f, 0.75f, 10, cSUIT), {0, 0.35f, 0});
    mPart(torso, "Vest", eng::meshes::cylinder(0.24f, 0.3f, 10, cVEST), {0, 0.42f, 0});
    eng::GameObject& head = mChild(torso, "Head", {0, 0.82f, 0});
    mPart(head, "Face", eng::meshes::sphere(0.16f, 10, 8, cSKIN), {0, 0, 0});
    mPart(head, "Hair", eng::meshes::sphere(0.165f, 10, 8, cHAIR), {0, 0.05f, -0.03f});
    eng::GameObject& armL = mLimb(torso, "ArmL", {-0.27f, 0.62f, 0}, 0.62f, 0.075f, cSUIT);
    eng::GameObject& armR = mLimb(torso, "ArmR", {0.27f, 0.62f, 0}, 0.62f, 0.075f, cSUIT);
    mPart(armL, "Hand", eng::meshes::sphere(0.08f, 8, 6, cSKIN), {0, -0.58f, 0});
    mPart(armR, "Hand", eng::meshes::sphere(0.08f, 8, 6, cSKIN), {0, -0.58f, 0});
    auto* animator = character.addComponent<eng::Animator>(mController());
    player->pAnimator = eng::Ref<eng::Animator>(animator);

    // Where the rope is tied: the tow bar in the skier's hands.
    // On the riding part, so the bar rises and tilts with the hands on the waves.
    eng::GameObject& anchor = mChild(meshes, "RopeAnchor", {0, 1.3f, 0.6f});
    mPart(anchor, "Bar", eng::meshes::cylinder(0.03f, 0.6f, 6, Color(0.15f, 0.15f, 0.18f)), {0, 0, 0},
          {0, 0, 90});
    player->pRopeAnchor = &anchor.transform();

    // The chain container: the swimmers being towed live here.
    player->pContainer = &mChild(root, "Container").transform();
}

void clContent::mPlayer() {
    eng::Resources::registerTemplate("Game/Players/Player", &mBuildPlayer);
}
