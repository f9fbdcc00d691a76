// The seven tow boats, one per course: a red-and-white runabout with its own trim colour and
// its own path down the course, a foaming wake and the rope's tie point at the stern.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/clContent.h"
#include "content/particles/clSpray.h"
#include "engine/core/portable_math.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/path/spline.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/trail_renderer.h"
#include "race/clBoat.h"

namespace {

using eng::Color;
using eng::Vec3;

const Color cRED{0.86f, 0.12f, 0.14f};
const Color cWHITE{0.97f, 0.97f, 0.97f};

eng::GameObject& mChild(eng::GameObject& aParent, const char* aName, Vec3 aPos = Vec3(0)) {
    eng::GameObject* o = aParent.scene().createObject(aName, &aParent.transform());
    o->transform().setLocalPosition(aPos);
    return *o;
}

void mPart(eng::GameObject& aParent, const char* aName, std::shared_ptr<eng::Mesh> aMesh, Vec3 aPos,
           Vec3 aEuler = Vec3(0)) {
    static const std::shared_ptr<eng::Material> cMAT = eng::Material::lit();
    eng::GameObject& o = mChild(aParent, aName, aPos);
    o.transform().setLocalEulerAngles(aEuler);
    o.addComponent<eng::MeshRenderer>(std::move(aMesh), cMAT);
}

struct stBoatLook {
    Color pTrim;
    float pWeave;  // how far the path swings to the sides
    float pPeriod; // course length of one swing
    float pPhase;
};

// Each course's boat has its own trim and its own line down the water.
const std::array<stBoatLook, 7> cBOATS{{{{0.1f, 0.45f, 0.85f}, 0.6f, 140, 0.0f},
                                        {{1.0f, 0.8f, 0.1f}, 0.9f, 120, 1.0f},
                                        {{0.15f, 0.7f, 0.35f}, 1.1f, 110, 2.1f},
                                        {{0.55f, 0.25f, 0.8f}, 1.2f, 100, 0.5f},
                                        {{0.1f, 0.75f, 0.8f}, 1.3f, 95, 3.0f},
                                        {{0.95f, 0.5f, 0.1f}, 1.4f, 90, 1.7f},
                                        {{0.12f, 0.12f, 0.16f}, 1.5f, 85, 4.2f}}};

// Where the boat turns off the course: the skier lets go of the rope at z 350 and stops in front
// of the island (its beach reaches down to z 368 and 14 units to either side), so the boat,
// leading by 14, swings out to the left before the beach and runs past the island's side.
constexpr float cTURN_START_Z = 346, cTURN_END_Z = 370, cTURN_OFFSET_X = -19;

// The boat leads the skier by 14 units and runs well past the island, then stops.
std::vector<Vec3> mPath(const stBoatLook& aLook) {
    std::vector<Vec3> pts;
    auto weave = [&](float z) {
        const float ramp = std::fmin(1.0f, (z - 14) / 60.0f); // straight off the start
        return aLook.pWeave * ramp * eng::pmath::sin((z - 14) / aLook.pPeriod * 6.2831853f + aLook.pPhase) -
               aLook.pWeave * ramp * eng::pmath::sin(aLook.pPhase);
    };
    for (float z = 14; z <= 900; z += (z >= cTURN_START_Z - 20 && z < cTURN_END_Z + 20) ? 4.0f : 20.0f) {
        const float u = std::clamp((z - cTURN_START_Z) / (cTURN_END_Z - cTURN_START_Z), 0.0f, 1.0f);
        const float turn = u * u * (3 - 2 * u); // eases out of the lane and into the new line
        pts.push_back({weave(z) * (1 - turn) + cTURN_OFFSET_X * turn, 0, z});
    }
    return pts;
}

void mBuildBoat(eng::GameObject& root, const stBoatLook& aLook) {
    auto* boat = root.addComponent<clBoat>();
    auto* path = root.addComponent<eng::SplineComputer>();
    path->spline.setPoints(mPath(aLook));
    auto* follower = root.addComponent<eng::SplineFollower>();
    follower->computer = eng::Ref<eng::SplineComputer>(path);
    follower->wrap = eng::SplineFollower::Wrap::Clamp;
    follower->offset = {0, -0.2f, 0};
    boat->pComputer = follower->computer;
    boat->pFollower = eng::Ref<eng::SplineFollower>(follower);

    eng::GameObject& visual = mChild(root, "Visual");
    eng::GameObject& bobbing = mChild(visual, "Bobbing");
    boat->pVisual.pTransform = &visual.transform();
    boat->pVisual.pBobbing = &bobbing.transform();

    mPart(bobbing, "Hull", eng::meshes::box({1.9f, 0.7f, 4.2f}, cWHITE), {0, 0.35f, -0.3f});
    mPart(bobbing, "Bow", eng::meshes::wedge({1.9f, 0.7f, 1.4f}, cWHITE), {0, 0.35f, 2.5f}, {0, 180, 180});
    mPart(bobbing, "Stripe", eng::meshes::box({1.95f, 0.18f, 4.25f}, cRED), {0, 0.45f, -0.3f});
    mPart(bobbing, "Keel", eng::meshes::box({1.7f, 0.2f, 4.0f}, cRED), {0, 0.05f, -0.3f});
    mPart(bobbing, "Deck", eng::meshes::box({1.7f, 0.1f, 3.0f}, cRED), {0, 0.72f, -0.6f});
    mPart(bobbing, "Trim", eng::meshes::box({1.75f, 0.12f, 0.5f}, aLook.pTrim), {0, 0.8f, 1.2f});
    mPart(bobbing, "Windshield", eng::meshes::box({1.5f, 0.45f, 0.08f}, Color(0.6f, 0.85f, 0.95f)),
          {0, 1.05f, 0.9f}, {-25, 0, 0});
    mPart(bobbing, "Seat", eng::meshes::box({1.3f, 0.35f, 0.5f}, aLook.pTrim), {0, 0.9f, -0.4f});
    mPart(bobbing, "Driver", eng::meshes::capsule(0.2f, 0.8f, 8, Color(0.2f, 0.3f, 0.6f)),
          {0.35f, 1.3f, 0.1f});
    mPart(bobbing, "DriverHead", eng::meshes::sphere(0.15f, 8, 6, Color(0.98f, 0.78f, 0.6f)),
          {0.35f, 1.8f, 0.1f});
    mPart(bobbing, "Motor", eng::meshes::box({0.45f, 0.8f, 0.45f}, Color(0.15f, 0.15f, 0.18f)),
          {0, 0.6f, -2.55f});
    mPart(bobbing, "Pylon", eng::meshes::cylinder(0.05f, 0.9f, 6, cRED), {0, 1.1f, -1.9f});

    eng::GameObject& anchor = mChild(bobbing, "RopeAnchor", {0, 1.5f, -1.9f});
    boat->pRopeAnchor = &anchor.transform();

    // Foam churned up behind the motor, lying on the waves and breaking up as it spreads.
    eng::GameObject& wake = mChild(root, "Wake", {0, 0.05f, -6});
    clSpray::mWake(*wake.addComponent<eng::TrailRenderer>(), {.pTime = 2.5f,
                                                              .pMinVertexDistance = 0.5f,
                                                              .pStartWidth = 1.4f,
                                                              .pEndWidth = 3.2f,
                                                              .pStartAlpha = 0.85f,
                                                              .pLanes = 6});
    boat->pTrail = &wake.transform();

    // Spray off the bow to either side, one system for both (each is a draw of its own).
    eng::GameObject& spray = mChild(bobbing, "Spray", {0, 0.05f, 1.4f});
    spray.transform().setLocalEulerAngles({-20, 0, 0});
    clSpray::mBoatSpray(*spray.addComponent<eng::ParticleSystem>());
}

} // namespace

void clContent::mBoats() {
    for (std::size_t n = 0; n < std::size(cBOATS); ++n)
        eng::Resources::registerTemplate("Game/Boats/Boat_0" + std::to_string(n),
                                         [n](eng::GameObject& root) { mBuildBoat(root, cBOATS[n]); });
}
