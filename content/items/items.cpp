// The items: the goal gate with the island behind it, the swimmer on its orange float ring,
// and the spinning riser.
#include <cmath>

#include "content/art/clArt.h"
#include "content/clContent.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/portable_math.h"
#include "engine/core/resources.h"
#include "engine/physics/layers.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "level/clItem.h"
#include "race/clIsland.h"

using eng::PartTrack;
using eng::PoseClip;
using eng::PoseKey;
using eng::Vec3;
namespace m = eng::meshes;
namespace col = clArt::col;

namespace {

void mItemRoot(eng::GameObject& aRoot) {
    aRoot.setTag("Item");
    aRoot.setLayer(eng::LayerMask::nameToLayer("Trigger"));
}

PartTrack mTrack(const char* aPart, std::vector<PoseKey> aRotation, std::vector<PoseKey> aPosition = {}) {
    return PartTrack{aPart, std::move(aRotation), std::move(aPosition)};
}

// The swimmer's four states on its figure's parts.
std::shared_ptr<const eng::AnimatorController> mSwimmerController() {
    static const auto controller = [] {
        auto c = std::make_shared<eng::AnimatorController>();
        // Both arms waving over the head, bobbing: for help on the ring, and a cheer with little
        // hops on the beach after landing.
        c->addState(
            "Base Layer",
            PoseClip{"StandIdle",
                     1.2f,
                     true,
                     1.0f,
                     {mTrack("Meshes/Body", {},
                             {{0, Vec3(0, 0.0f, 0)},
                              {0.25f, Vec3(0, 0.07f, 0)},
                              {0.5f, Vec3(0, 0.0f, 0)},
                              {0.75f, Vec3(0, 0.07f, 0)},
                              {1, Vec3(0, 0.0f, 0)}}),
                      mTrack("Floater", {},
                             {{0, Vec3(0, 0.0f, 0)}, {0.5f, Vec3(0, 0.045f, 0)}, {1, Vec3(0, 0.0f, 0)}}),
                      mTrack("Meshes/Body/ArmR", {{0, Vec3(0, 0, 155)},
                                                  {0.25f, Vec3(0, 0, 120)},
                                                  {0.5f, Vec3(0, 0, 155)},
                                                  {0.75f, Vec3(0, 0, 120)},
                                                  {1, Vec3(0, 0, 155)}}),
                      mTrack("Meshes/Body/ArmL", {{0, Vec3(0, 0, -120)},
                                                  {0.25f, Vec3(0, 0, -155)},
                                                  {0.5f, Vec3(0, 0, -120)},
                                                  {0.75f, Vec3(0, 0, -155)},
                                                  {1, Vec3(0, 0, -120)}})}});
        // Towed face down behind the skier, arms ahead, legs kicking.
        c->addState(
            "Base Layer",
            PoseClip{"SwimDrag",
                     0.5f,
                     true,
                     1.0f,
                     {mTrack("Meshes/Body", {{0, Vec3(75, 0, 0)}, {1, Vec3(75, 0, 0)}}),
                      mTrack("Meshes/Body/ArmL",
                             {{0, Vec3(-170, 0, -10)}, {0.5f, Vec3(-160, 0, -15)}, {1, Vec3(-170, 0, -10)}}),
                      mTrack("Meshes/Body/ArmR",
                             {{0, Vec3(-170, 0, 10)}, {0.5f, Vec3(-160, 0, 15)}, {1, Vec3(-170, 0, 10)}}),
                      mTrack("Meshes/Body/LegL",
                             {{0, Vec3(20, 0, 0)}, {0.5f, Vec3(-15, 0, 0)}, {1, Vec3(20, 0, 0)}}),
                      mTrack("Meshes/Body/LegR",
                             {{0, Vec3(-15, 0, 0)}, {0.5f, Vec3(20, 0, 0)}, {1, Vec3(-15, 0, 0)}})}});
        // A head-first dive off the ring, arms over the head.
        c->addState(
            "Base Layer",
            PoseClip{"FrogDive",
                     0.45f,
                     false,
                     1.0f,
                     {mTrack("Meshes/Body", {{0, Vec3(0, 0, 0)}, {1, Vec3(100, 0, 0)}}),
                      mTrack("Meshes/Body/ArmL",
                             {{0, Vec3(0, 0, -30)}, {0.4f, Vec3(-175, 0, -10)}, {1, Vec3(-175, 0, -5)}}),
                      mTrack("Meshes/Body/ArmR",
                             {{0, Vec3(0, 0, 30)}, {0.4f, Vec3(-175, 0, 10)}, {1, Vec3(-175, 0, 5)}}),
                      mTrack("Meshes/Body/LegL", {{0, Vec3(0, 0, 0)}, {1, Vec3(35, 0, -10)}}),
                      mTrack("Meshes/Body/LegR", {{0, Vec3(0, 0, 0)}, {1, Vec3(35, 0, 10)}})}});
        // Flung to the island: a star jump.
        c->addState("Base Layer",
                    PoseClip{"Hit",
                             0.6f,
                             false,
                             1.0f,
                             {mTrack("Meshes/Body", {{0, Vec3(0, 0, 0)}, {1, Vec3(-20, 0, 0)}}),
                              mTrack("Meshes/Body/ArmL", {{0, Vec3(0, 0, -40)}, {1, Vec3(0, 0, -140)}}),
                              mTrack("Meshes/Body/ArmR", {{0, Vec3(0, 0, 40)}, {1, Vec3(0, 0, 140)}}),
                              mTrack("Meshes/Body/LegL", {{0, Vec3(0, 0, 0)}, {1, Vec3(0, 0, -30)}}),
                              mTrack("Meshes/Body/LegR", {{0, Vec3(0, 0, 0)}, {1, Vec3(0, 0, 30)}})}});
        return c;
    }();
    return controller;
}

// The parts of a swimmer's figure, alike for every swimmer and made once: the swimmers in view
// are drawn together, one draw for each part. Each part also in fewer facets, for the swimmers
// far ahead, a few pixels high.
struct clFigureMeshes {
    std::shared_ptr<eng::Mesh> pTorso, pArm, pLeg;
};
clFigureMeshes mFigureMeshes(int aSegments, int aHeadRings) {
    clFigureMeshes f;
    f.pTorso = m::capsule(0.1f, 0.34f, aSegments, col::cShirt);
    f.pTorso->append(*m::box(Vec3(0.2f, 0.1f, 0.14f), col::cShorts), clArt::mPose(Vec3(0, -0.14f, 0)));
    f.pTorso->append(*m::sphere(0.1f, aSegments, aHeadRings, col::cSkin), clArt::mPose(Vec3(0, 0.27f, 0)));
    f.pTorso->append(*m::sphere(0.104f, aSegments, aHeadRings - 2, col::cHair),
                     clArt::mPose(Vec3(0, 0.3f, -0.01f), Vec3(0), Vec3(1, 0.6f, 1)));
    f.pArm = m::capsule(0.035f, 0.24f, aSegments * 3 / 4, col::cSkin);
    f.pLeg = m::capsule(0.045f, 0.26f, aSegments * 3 / 4, col::cSkin);
    return f;
}

// Under this radius in pixels a swimmer's part is drawn in its fewer facets.
constexpr float cFAR_PIXELS = 6.0f;

eng::GameObject& mFigurePart(eng::GameObject& aParent, const std::string& aName,
                             const std::shared_ptr<eng::Mesh>& aNear, const std::shared_ptr<eng::Mesh>& aFar,
                             const Vec3& aPosition) {
    eng::GameObject& part = clArt::mPart(aParent, aName, aNear, aPosition);
    auto* renderer = part.getComponent<eng::MeshRenderer>();
    renderer->farMesh = aFar;
    renderer->farBelowPixels = cFAR_PIXELS;
    return part;
}

// A small figure: body with head, arms and legs on pivots at shoulders and hips.
eng::GameObject& mFigure(eng::GameObject& aParent) {
    static const clFigureMeshes near = mFigureMeshes(8, 6), far = mFigureMeshes(4, 4);
    eng::GameObject& meshes = clArt::mNode(aParent, "Meshes", Vec3(0, -0.12f, 0));
    eng::GameObject& body = mFigurePart(meshes, "Body", near.pTorso, far.pTorso, Vec3(0, 0.2f, 0));
    for (const char* side : {"ArmL", "ArmR"}) {
        const float x = side[3] == 'L' ? -0.13f : 0.13f;
        eng::GameObject& pivot = clArt::mNode(body, side, Vec3(x, 0.1f, 0));
        mFigurePart(pivot, "Arm", near.pArm, far.pArm, Vec3(0, -0.11f, 0));
    }
    for (const char* side : {"LegL", "LegR"}) {
        const float x = side[3] == 'L' ? -0.055f : 0.055f;
        eng::GameObject& pivot = clArt::mNode(body, side, Vec3(x, -0.17f, 0));
        mFigurePart(pivot, "Leg", near.pLeg, far.pLeg, Vec3(0, -0.12f, 0));
    }
    return meshes;
}

// The orange float ring with its white bands, in as many facets as asked; the swimmers share the copies they
// make.
std::shared_ptr<eng::Mesh> mFloatRing(int aSegments, int aSides) {
    auto ring = m::torus(0.2f, 0.07f, aSegments, aSides, col::cOrange);
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * 90.0f + 45.0f;
        ring->append(*m::box(Vec3(0.06f, 0.15f, 0.16f), col::cWhite),
                     clArt::mPose(Vec3(0), Vec3(0, a, 0)) * clArt::mPose(Vec3(0.2f, 0, 0)));
    }
    return ring;
}

// A palm, added to the island's grove at aPlace: a leaning trunk of segments and a crown of leaves.
void mPalm(eng::Mesh& aGrove, const eng::Mat4& aPlace, float aLean) {
    Vec3 p(0);
    for (int i = 0; i < 6; ++i) {
        aGrove.append(*m::cylinder(0.22f - 0.02f * static_cast<float>(i), 0.7f, 6,
                                   (i % 2) ? col::cWood : col::cWoodDark),
                      aPlace * clArt::mPose(p, Vec3(0, 0, aLean * static_cast<float>(i) / 5.0f)));
        p += eng::euler(0, 0, aLean * static_cast<float>(i) / 5.0f) * Vec3(0, 0.68f, 0);
    }
    for (int i = 0; i < 7; ++i)
        aGrove.append(*m::wedge(Vec3(0.5f, 0.12f, 2.0f), (i % 2) ? col::cLeaf : col::cGrass),
                      aPlace * clArt::mPose(p, Vec3(25, static_cast<float>(i) * 51.0f, 0)) *
                          clArt::mPose(Vec3(0, 0, 1.0f)));
    aGrove.append(*m::sphere(0.16f, 6, 4, col::cWoodDark), aPlace * clArt::mPose(p + Vec3(0.1f, -0.15f, 0)));
}

constexpr float cTURN = 6.2831853f; // a full turn in radians

// How far from its centre a round of aSides corners on aRadius is solid all the way round.
float mInscribed(float aRadius, int aSides) {
    return aRadius * eng::pmath::cos(cTURN * 0.5f / static_cast<float>(aSides));
}

// One of the island's stacked rounds: an upright rim and a top, the top open over the circle
// (x, z, radius) where the round above stands on it. Seen from anywhere above the sea that part
// is behind the round above, and leaving it out spares shading the island's ground up to four
// times over. The bottom lies under the sea.
std::shared_ptr<eng::Mesh> mRound(float aRadius, float aHeight, int aSides, const eng::Color& aColor,
                                  const Vec3& aOpen) {
    auto round = std::make_shared<eng::Mesh>();
    const std::uint32_t rgba = eng::packColor(aColor);
    // A flat facet, turned to face along aOut.
    auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Vec3& aOut) {
        Vec3 n = glm::normalize(glm::cross(b - a, c - a));
        if (glm::dot(n, aOut) < 0) {
            std::swap(b, d);
            n = -n;
        }
        const auto base = static_cast<std::uint32_t>(round->vertices.size());
        for (const Vec3& p : {a, b, c, d})
            round->vertices.push_back({p, n, eng::Vec2(0), rgba});
        round->indices.insert(round->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    const float h = aHeight * 0.5f;
    const Vec3 bottom(0, -h, 0), top(0, h, 0), open(aOpen.x, h, aOpen.y);
    auto at = [](const Vec3& aCentre, float aR, float aAngle) {
        return aCentre + Vec3(eng::pmath::cos(aAngle) * aR, 0, eng::pmath::sin(aAngle) * aR);
    };
    for (int i = 0; i < aSides; ++i) {
        const float a0 = cTURN * static_cast<float>(i) / static_cast<float>(aSides);
        const float a1 = cTURN * static_cast<float>(i + 1) / static_cast<float>(aSides);
        quad(at(bottom, aRadius, a0), at(bottom, aRadius, a1), at(top, aRadius, a1), at(top, aRadius, a0),
             at(Vec3(0), 1, (a0 + a1) * 0.5f));
        quad(at(top, aRadius, a0), at(top, aRadius, a1), at(open, aOpen.z, a1), at(open, aOpen.z, a0),
             Vec3(0, 1, 0));
    }
    round->name = "Round";
    round->apply();
    return round;
}

// The island: a sandy beach facing the course with the landing markers on it, grass, palms
// and rocks behind.
void mIsland(eng::GameObject& aParent) {
    eng::GameObject& island = clArt::mNode(aParent, "Island", Vec3(0, 0, 17));
    auto* script = island.addComponent<clIsland>();
    // From the shallows up, each standing on the one before; the hill's cone tops them.
    struct Round {
        const char* name;
        float radius, height;
        int sides;
        eng::Color color;
        Vec3 at;
    };
    const Round rounds[] = {{"Shallows", 13.6f, 0.4f, 28, col::cSandWet, {0, -0.3f, 0}},
                            {"Beach", 12.5f, 0.7f, 26, col::cSand, {0, -0.25f, 0}},
                            {"Dune", 9.0f, 0.6f, 20, col::cSand, {0, 0.2f, 3.0f}},
                            {"Grass", 6.5f, 0.5f, 18, col::cGrass, {0.5f, 0.55f, 4.5f}}};
    const float hillRadius = 4.5f, hillHeight = 2.4f;
    const int hillSides = 9;
    const Vec3 hillAt(-1.0f, 1.9f, 6.0f);
    for (std::size_t i = 0; i < std::size(rounds); ++i) {
        const Round& r = rounds[i];
        const float top = r.at.y + r.height * 0.5f;
        // What stands on this round, as wide as its outline is everywhere at this round's top,
        // a little less so that no seam opens at its edge.
        Vec3 above;
        float wide;
        if (i + 1 < std::size(rounds)) {
            above = rounds[i + 1].at;
            wide = mInscribed(rounds[i + 1].radius, rounds[i + 1].sides);
        } else {
            above = hillAt;
            const float base = hillAt.y - hillHeight * 0.5f;
            wide = mInscribed(hillRadius * (1.0f - (top - base) / hillHeight), hillSides);
        }
        eng::GameObject& part = clArt::mPart(island, r.name,
                                             mRound(r.radius, r.height, r.sides, r.color,
                                                    Vec3(above.x - r.at.x, above.z - r.at.z, wide - 0.03f)),
                                             r.at);
        // The shallows never show: their top lies under the calm sea, their middle under the
        // beach. They are not drawn, but their outline still sizes the calm water (clWater).
        if (i == 0) part.getComponent<eng::MeshRenderer>()->setEnabled(false);
    }
    // The beach's top stands above the calm sea around it, all the way round its edge.
    script->pDryRadius = mInscribed(rounds[1].radius, rounds[1].sides) - 0.1f;
    clArt::mPart(island, "Hill", m::cone(hillRadius, hillHeight, hillSides, col::cGrass), hillAt);
    const Vec3 palms[] = {{-5.0f, 0.6f, 2.5f}, {4.5f, 0.6f, 3.0f}, {-2.0f, 0.9f, 6.5f},
                          {2.5f, 0.9f, 7.5f},  {7.5f, 0.3f, 6.0f}, {-7.5f, 0.3f, 5.5f}};
    // All the palms in one mesh: one draw for the grove.
    auto grove = std::make_shared<eng::Mesh>();
    for (std::size_t i = 0; i < std::size(palms); ++i)
        mPalm(*grove, clArt::mPose(palms[i], Vec3(0, static_cast<float>(i) * 47.0f, 0)),
              (i % 2) ? -12.0f : 12.0f);
    grove->apply();
    clArt::mPart(island, "Palms", grove);
    clArt::mPart(island, "RockL", clArt::mRock(1.2f, col::cRock, 3), Vec3(-10.5f, 0.1f, -1.0f));
    clArt::mPart(island, "RockR", clArt::mRock(0.9f, col::cRockDark, 7), Vec3(10.0f, 0.1f, 1.5f));
    // Landing places on the front beach, near the water where the skier stops: the camera ends
    // nine units behind the last one, so the skier stays in view. Rows of nine, each row filled
    // from the middle out. Nothing marks them: a swimmer landing there leaves its splash in the sand.
    eng::GameObject& markers = clArt::mNode(island, "Markers", Vec3(0, 0.1f, 0));
    const int order[] = {0, -1, 1, -2, 2, -3, 3, -4, 4};
    int n = 0;
    for (int row = 0; row < 3; ++row)
        for (int slot : order) {
            const Vec3 p(static_cast<float>(slot) * 1.3f + (row % 2 ? 0.65f : 0.0f), 0.0f,
                         -10.5f + 1.5f * static_cast<float>(row));
            script->pMarkers.emplace_back(clArt::mNode(markers, "Marker_" + std::to_string(n++), p));
        }
}

} // namespace

// The goal: a red and white gate across the lane, the trigger between its posts, the island beyond.
static void mBuildItem_00(eng::GameObject& root) {
    mItemRoot(root);
    auto* item = root.addComponent<clItem_00>();
    item->pCollider = eng::Ref<eng::BoxCollider>(
        root.addComponent<eng::BoxCollider>(Vec3(12, 4, 1), Vec3(0, 1.5f, 0), true));
    // A tall arch: at the goal the camera settles just behind it, above the skier, and a low
    // banner would hide the skier from it.
    auto post = m::cylinder(0.15f, 7.2f, 8, col::cWhite);
    for (int i = 0; i < 9; ++i)
        post->append(*m::cylinder(0.16f, 0.35f, 8, col::cRed), clArt::mPose(Vec3(0, -3.2f + i * 0.8f, 0)));
    clArt::mPart(root, "PostL", post, Vec3(-3.0f, 3.4f, 0));
    clArt::mPart(root, "PostR", post, Vec3(3.0f, 3.4f, 0));
    auto banner = m::box(Vec3(6.2f, 0.6f, 0.08f), col::cYellow);
    for (int i = 0; i < 8; ++i)
        banner->append(*m::box(Vec3(0.39f, 0.3f, 0.1f), col::cWhite),
                       clArt::mPose(Vec3(-2.73f + i * 0.78f, (i % 2) ? 0.15f : -0.15f, 0)));
    clArt::mPart(root, "Banner", banner, Vec3(0, 7.0f, 0));
    mIsland(root);
}

// A swimmer waiting on its float ring.
static void mBuildItem_01(eng::GameObject& root) {
    mItemRoot(root);
    auto* item = root.addComponent<clItem_01>();
    item->pCollider =
        eng::Ref<eng::SphereCollider>(root.addComponent<eng::SphereCollider>(0.45f, Vec3(0, 0.2f, 0), true));
    eng::GameObject& meshes = mFigure(root);
    static const std::shared_ptr<eng::Mesh> ring = mFloatRing(16, 8), farRing = mFloatRing(8, 4);
    eng::GameObject& floater = mFigurePart(root, "Floater", ring, farRing, Vec3(0));
    item->pMeshes = clTransformRef(meshes);
    item->pFloater = clTransformRef(floater);
    auto* animator = root.addComponent<eng::Animator>(mSwimmerController());
    animator->setCullRadius(2.0f); // the figure and its ring; a swimmer's parts only show
    item->pAnimator = eng::Ref<eng::Animator>(animator);
}

// The riser: a gold coin that rises out of the water and spins over its shadow.
static void mBuildItem_02(eng::GameObject& root) {
    mItemRoot(root);
    auto* item = root.addComponent<clItem_02>();
    item->pCollider =
        eng::Ref<eng::BoxCollider>(root.addComponent<eng::BoxCollider>(Vec3(0.6f), Vec3(0, 0.5f, 0), true));
    eng::GameObject& mesh = clArt::mNode(root, "Mesh");
    auto coin = m::cylinder(0.25f, 0.06f, 14, col::cYellow);
    coin->append(*m::cylinder(0.16f, 0.07f, 14, col::cOrange));
    clArt::mPart(mesh, "Coin", coin, Vec3(0, 0.5f, 0), Vec3(90, 0, 0));
    eng::GameObject& shadow = clArt::mNode(root, "Shadow", Vec3(0, 0.02f, 0));
    shadow.addComponent<eng::MeshRenderer>(m::cylinder(0.25f, 0.01f, 14, col::cShadow),
                                           clArt::mTransparent());
    item->pMesh = clTransformRef(mesh);
    item->pShadow = clTransformRef(shadow);
}

void clContent::mItems() {
    eng::Resources::registerTemplate("Game/Items/Item_00", &mBuildItem_00);
    eng::Resources::registerTemplate("Game/Items/Item_01", &mBuildItem_01);
    eng::Resources::registerTemplate("Game/Items/Item_02", &mBuildItem_02);
}
