// The props: markers and decoration beside the course, and the splash that grows where a
// rescued swimmer lands on the island.
#include "content/art/clArt.h"
#include "content/clContent.h"
#include "engine/core/resources.h"
#include "engine/render/mesh_builders.h"
#include "level/clEnemy.h"
#include "level/clProp.h"

using eng::Vec3;
namespace m = eng::meshes;
namespace col = clArt::col;

// A yellow lane-marker buoy with a pennant.
static void mBuildProp_00(eng::GameObject& root) {
    root.setTag("Prop");
    root.addComponent<clProp>();
    // Cone, band, mast and pennant are all appended to this one mesh, so the root gets a single
    // drawn part. Their poses are offsets from the float's middle, and the 0.05 given to mPart
    // lifts them together.
    auto buoy = m::cylinder(0.3f, 0.3f, 10, col::cYellow);
    // The float ends 0.15 above its middle, so a cone 0.6 high stands on it when centred at 0.15 +
    // 0.3 = 0.45. Change either height and this offset has to follow.
    buoy->append(*m::cone(0.25f, 0.6f, 10, col::cYellow), clArt::mPose(Vec3(0, 0.45f, 0)));
    buoy->append(*m::cylinder(0.31f, 0.08f, 10, col::cWhite), clArt::mPose(Vec3(0, 0.1f, 0)));
    buoy->append(*m::cylinder(0.02f, 0.6f, 4, col::cWhite), clArt::mPose(Vec3(0, 1.0f, 0)));
    buoy->append(*m::wedge(Vec3(0.02f, 0.2f, 0.3f), col::cRed), clArt::mPose(Vec3(0, 1.12f, 0.15f)));
    clArt::mPart(root, "Buoy", buoy, Vec3(0, 0.05f, 0));
}

// A mooring post with a gull on top.
static void mBuildProp_01(eng::GameObject& root) {
    root.setTag("Prop");
    root.addComponent<clProp>();
    auto post = m::cylinder(0.12f, 2.2f, 7, col::cWood);
    post->append(*m::cylinder(0.14f, 0.12f, 7, col::cWoodDark), clArt::mPose(Vec3(0, 0.6f, 0)));
    // The gull is put together around its own body first and then appended to the post as a whole,
    // so moving the bird means changing only that last pose.
    auto gull = m::sphere(0.12f, 8, 5, col::cWhite);
    gull->append(*m::sphere(0.07f, 6, 4, col::cWhite), clArt::mPose(Vec3(0, 0.08f, 0.1f)));
    // The quarter turn about X lays the cone along Z, so the beak points forward out of the head.
    gull->append(*m::cone(0.025f, 0.08f, 4, col::cOrange),
                 clArt::mPose(Vec3(0, 0.08f, 0.19f), Vec3(90, 0, 0)));
    gull->append(*m::box(Vec3(0.45f, 0.02f, 0.12f), eng::Color(0.75f, 0.78f, 0.82f)),
                 clArt::mPose(Vec3(0, 0.03f, -0.02f)));
    post->append(*gull, clArt::mPose(Vec3(0, 1.18f, 0)));
    clArt::mPart(root, "Post", post, Vec3(0, 0.3f, 0));
}

// A low rock with a tuft of sea grass.
static void mBuildProp_02(eng::GameObject& root) {
    root.setTag("Prop");
    root.addComponent<clProp>();
    auto rock = clArt::mRock(0.7f, col::cRock, 31);
    rock->append(*clArt::mRock(0.35f, col::cRockDark, 37), clArt::mPose(Vec3(0.7f, -0.15f, 0.2f)));
    // Four blades fanned from left to right: x runs -0.1, -0.02, 0.06, 0.14 while the lean runs
    // -20, -7, 6, 19 degrees.
    for (int i = 0; i < 4; ++i)
        rock->append(*m::cone(0.08f, 0.5f, 4, col::cGrass),
                     clArt::mPose(Vec3(-0.1f + 0.08f * static_cast<float>(i), 0.6f, 0.05f),
                                  Vec3(0, 0, -20.0f + 13.0f * static_cast<float>(i))));
    clArt::mPart(root, "Rock", rock, Vec3(0, 0.05f, 0));
}

// The splash crater where a swimmer lands: authored large, it grows to a small ring of sand.
static void mBuildProp_03(eng::GameObject& root) {
    root.setTag("Prop");
    auto* prop = root.addComponent<clProp_03>();
    // The crater hangs under a node of its own, which the script holds through pMesh, apart from
    // the root.
    eng::GameObject& mesh = clArt::mNode(root, "Mesh");
    auto crater = m::torus(2.2f, 0.7f, 16, 6, col::cSandWet);
    crater->append(*m::cylinder(1.8f, 0.2f, 16, eng::Color(0.72f, 0.6f, 0.4f)),
                   clArt::mPose(Vec3(0, -0.2f, 0)));
    // Eight spikes, 45 degrees apart, close the circle. The right-hand pose applies first, moving
    // a cone 2.4 out and tipping it outwards, then the left one swings it round the centre; in the
    // other order all eight would stand in one spot.
    for (int i = 0; i < 8; ++i)
        crater->append(*m::cone(0.45f, 1.6f, 5, col::cSand),
                       clArt::mPose(Vec3(0), Vec3(0, static_cast<float>(i) * 45.0f, 0)) *
                           clArt::mPose(Vec3(2.4f, 0.6f, 0), Vec3(0, 0, -25)));
    clArt::mPart(mesh, "Crater", crater, Vec3(0, 0.3f, 0));
    prop->pMesh = clTransformRef(mesh);
}

// The enemy kind: a shark fin cutting the water.
static void mBuildEnemy_00(eng::GameObject& root) {
    root.setTag("Enemy");
    root.addComponent<clEnemy_00>();
    // The 0.3 scale on X given to mPart flattens the round cone into a blade, about 0.21 thick and
    // still 0.7 long.
    auto fin = m::cone(0.35f, 0.8f, 6, col::cMetal);
    clArt::mPart(root, "Fin", fin, Vec3(0, 0.3f, 0), Vec3(0, 0, 0), Vec3(0.3f, 1.0f, 1.0f));
}

void clContent::mProps() {
    eng::Resources::registerTemplate("Game/Props/Prop_00", &mBuildProp_00);
    eng::Resources::registerTemplate("Game/Props/Prop_01", &mBuildProp_01);
    eng::Resources::registerTemplate("Game/Props/Prop_02", &mBuildProp_02);
    eng::Resources::registerTemplate("Game/Props/Prop_03", &mBuildProp_03);
    eng::Resources::registerTemplate("Game/Enemies/Enemy_00", &mBuildEnemy_00);
}
