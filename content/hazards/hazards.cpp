// The hazards: buoys, barrels, logs and crates that rock on the waves, grey rocks, and still
// wrecks. Each piece that bursts when the skier hits it is a breakable part.
#include "content/art/clArt.h"
#include "content/clContent.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/physics/layers.h"
#include "engine/render/mesh_builders.h"
#include "level/clHazard.h"

using eng::Vec3;
namespace m = eng::meshes;
namespace col = clArt::col;

namespace {

// Root of a hazard: tag, solid layer, the element component and its box collider.
template <class T> T& mRoot(eng::GameObject& aRoot, const Vec3& aSize, const Vec3& aCenter) {
    aRoot.setTag("Hazard");
    aRoot.setLayer(eng::LayerMask::nameToLayer("Solid"));
    T* h = aRoot.addComponent<T>();
    // The box sits on the root and not on the Mesh node, so moving only that node leaves it in
    // place. Size and centre are in the root's space: for Hazard_00, a height of 1.2 around 0.5
    // covers -0.1 to 1.1.
    h->pCollider = eng::Ref<eng::BoxCollider>(aRoot.addComponent<eng::BoxCollider>(aSize, aCenter, false));
    return *h;
}

// A visible piece that bursts when the hazard shatters.
eng::GameObject& mPiece(clHazard& aHazard, eng::GameObject& aParent, const std::string& aName,
                        std::shared_ptr<eng::Mesh> aMesh, const Vec3& aPosition = Vec3(0),
                        const Vec3& aEuler = Vec3(0)) {
    eng::GameObject& part = clArt::mPart(aParent, aName, std::move(aMesh), aPosition, aEuler);
    // Being in this list is what makes a part breakable for the hazard. A part hung with
    // clArt::mPart alone, like the raft's mooring line, is drawn but not listed.
    aHazard.pBreakableParts.emplace_back(part.addComponent<eng::BreakablePart>(100.0f));
    return part;
}

// Hangs an empty node under the root and records it in pMesh, so that the pieces placed under it
// move as one body. The rock hazards 01 to 05 do without it and hang their pieces straight on the
// root.
template <class T> eng::GameObject& mMesh(T& aHazard, eng::GameObject& aRoot) {
    eng::GameObject& mesh = clArt::mNode(aRoot, "Mesh");
    aHazard.pMesh = clTransformRef(mesh);
    return mesh;
}

// A red and white channel buoy with a yellow lamp.
std::shared_ptr<eng::Mesh> mBuoyBody() {
    // Each section's offset is the top of the one below plus half its own height, so they meet
    // without gaps: the base ends at 0.11, the white ring covers 0.11 to 0.29, the red one 0.29 to
    // 0.47, and the cone starts there. A changed height means moving everything above it.
    auto b = m::cylinder(0.34f, 0.22f, 10, col::cRed);
    b->append(*m::cylinder(0.30f, 0.18f, 10, col::cWhite), clArt::mPose(Vec3(0, 0.2f, 0)));
    b->append(*m::cylinder(0.26f, 0.18f, 10, col::cRed), clArt::mPose(Vec3(0, 0.38f, 0)));
    b->append(*m::cone(0.24f, 0.34f, 10, col::cWhite), clArt::mPose(Vec3(0, 0.64f, 0)));
    return b;
}

std::shared_ptr<eng::Mesh> mBarrel(const eng::Color& aBody, const eng::Color& aBand) {
    auto b = m::cylinder(0.3f, 0.8f, 10, aBody);
    // The bands are 0.015 wider in radius than the body, so they stand proud of it instead of
    // flickering in the same surface.
    for (float y : {-0.28f, 0.0f, 0.28f})
        b->append(*m::cylinder(0.315f, 0.07f, 10, aBand), clArt::mPose(Vec3(0, y, 0)));
    return b;
}

std::shared_ptr<eng::Mesh> mCrate(float aSize, const eng::Color& aBody) {
    auto c = m::box(Vec3(aSize), aBody);
    // Battens are centred on the upright edges, so half their 0.08 width stands outside the body,
    // and the extra 0.02 of height lifts their ends 0.01 clear of the top and bottom faces.
    const float e = aSize * 0.5f;
    // Dark battens along the edges.
    for (float x : {-e, e})
        for (float z : {-e, e})
            c->append(*m::box(Vec3(0.08f, aSize + 0.02f, 0.08f), col::cWoodDark),
                      clArt::mPose(Vec3(x, 0, z)));
    // The diagonal brace is on the -z face only. At 1.3 times the size it stops short of the
    // corners: a 0.66 crate has a brace of 0.858 on a face diagonal of about 0.933.
    c->append(*m::box(Vec3(aSize * 1.3f, 0.08f, 0.08f), col::cWoodDark),
              clArt::mPose(Vec3(0, 0, -e), Vec3(0, 0, 45)));
    return c;
}

// The log is built upright along y, and the caller turns it to lie flat. The pale end discs are
// narrower than the trunk, which leaves a 0.04 rim of bark, and stand 0.01 out of its ends.
std::shared_ptr<eng::Mesh> mLog(float aLength) {
    auto l = m::cylinder(0.2f, aLength, 9, col::cWood);
    l->append(*m::cylinder(0.16f, 0.02f, 9, col::cWoodLight), clArt::mPose(Vec3(0, aLength * 0.5f, 0)));
    l->append(*m::cylinder(0.16f, 0.02f, 9, col::cWoodLight), clArt::mPose(Vec3(0, -aLength * 0.5f, 0)));
    // A stub of a branch, to break the plain outline.
    l->append(*m::cylinder(0.05f, 0.35f, 5, col::cWoodDark),
              clArt::mPose(Vec3(0.18f, 0.3f, 0), Vec3(0, 0, -60)));
    return l;
}

// A red warning pennant on a thin pole.
std::shared_ptr<eng::Mesh> mFlag(float aHeight) {
    auto f = m::cylinder(0.025f, aHeight, 5, col::cWhite);
    // Places the cloth by its centre: its top is 0.03 under the pole's tip whatever the height,
    // and the 0.16 shift, half its length, starts it at the pole's axis.
    f->append(*m::wedge(Vec3(0.02f, 0.22f, 0.32f), col::cRed),
              clArt::mPose(Vec3(0, aHeight * 0.5f - 0.14f, 0.16f), Vec3(0, 0, 0)));
    return f;
}

// A jagged grey rock; several lumps make the bigger ones.
void mRocks(clHazard& aHazard, eng::GameObject& aParent, std::initializer_list<Vec3> aLumps, unsigned aSeed) {
    int i = 0;
    for (const Vec3& lump : aLumps) {
        // A lump's y is its radius, not a height; x and z place it.
        const float r = lump.y;
        // Each lump takes the next seed, so its shape differs from its neighbours'. The callers'
        // seeds are spaced to suit: 13 with three lumps uses 13 to 15, and the next caller starts
        // at 21.
        auto rock = clArt::mRock(r, (i % 2) ? col::cRockDark : col::cRock, aSeed + static_cast<unsigned>(i));
        // The spike runs from about 0.3 to 1.2 radii above the centre, so its foot is buried and
        // its tip clears the rock, whose own top is at most 0.864 radii up.
        rock->append(*m::cone(r * 0.35f, r * 0.9f, 5, col::cRockDark),
                     clArt::mPose(Vec3(r * 0.2f, r * 0.75f, 0), Vec3(0, 0, -12)));
        // Raised by only 0.35 of the radius, the rock keeps its underside below the root's origin.
        // With a radius of 0.42 the centre is at 0.147.
        mPiece(aHazard, aParent, "Rock" + std::to_string(i), rock, Vec3(lump.x, r * 0.35f, lump.z));
        ++i;
    }
}

} // namespace

// Rocking: a channel buoy.
static void mBuildHazard_00(eng::GameObject& root) {
    auto& h = mRoot<clHazard_00>(root, Vec3(0.7f, 1.2f, 0.7f), Vec3(0, 0.5f, 0));
    eng::GameObject& mesh = mMesh(h, root);
    mPiece(h, mesh, "Buoy", mBuoyBody(), Vec3(0, 0.02f, 0));
    // The lamp covers 0.78 to 0.98 and so swallows the tip of the buoy's cone, which ends at about
    // 0.83.
    mPiece(h, mesh, "Lamp", m::sphere(0.1f, 8, 6, col::cYellow), Vec3(0, 0.88f, 0));
}

// Still: a small jagged rock.
static void mBuildHazard_01(eng::GameObject& root) {
    auto& h = mRoot<clHazard_01>(root, Vec3(0.8f, 1.0f, 0.8f), Vec3(0, 0.3f, 0));
    mRocks(h, root, {Vec3(0, 0.42f, 0)}, 1);
}

// Still: a pair of rocks.
static void mBuildHazard_02(eng::GameObject& root) {
    auto& h = mRoot<clHazard_02>(root, Vec3(1.3f, 1.0f, 0.9f), Vec3(0, 0.3f, 0));
    mRocks(h, root, {Vec3(-0.3f, 0.45f, 0), Vec3(0.38f, 0.32f, 0.1f)}, 5);
}

// Still: a tall rock with a warning flag.
static void mBuildHazard_03(eng::GameObject& root) {
    auto& h = mRoot<clHazard_03>(root, Vec3(1.0f, 1.6f, 1.0f), Vec3(0, 0.6f, 0));
    mRocks(h, root, {Vec3(0, 0.6f, 0)}, 9);
    // The pole's foot is at 1.05 - 0.45 = 0.6, inside the rock's spike, so the flag does not
    // float.
    mPiece(h, root, "Flag", mFlag(0.9f), Vec3(0.1f, 1.05f, 0));
}

// Still: a rock outcrop with spikes.
static void mBuildHazard_04(eng::GameObject& root) {
    auto& h = mRoot<clHazard_04>(root, Vec3(1.1f, 1.3f, 1.0f), Vec3(0, 0.45f, 0));
    mRocks(h, root, {Vec3(0, 0.5f, 0), Vec3(0.4f, 0.25f, -0.2f), Vec3(-0.42f, 0.22f, 0.15f)}, 13);
}

// Still: a low reef across the lane.
static void mBuildHazard_05(eng::GameObject& root) {
    // One box spans all three lumps, so the gaps between them are covered as well.
    auto& h = mRoot<clHazard_05>(root, Vec3(1.8f, 0.8f, 0.8f), Vec3(0, 0.25f, 0));
    mRocks(h, root, {Vec3(-0.6f, 0.3f, 0), Vec3(0, 0.36f, 0.05f), Vec3(0.6f, 0.28f, -0.05f)}, 21);
}

// Rocking: a floating barrel marked with a warning band.
static void mBuildHazard_10(eng::GameObject& root) {
    auto& h = mRoot<clHazard_10>(root, Vec3(0.7f, 0.9f, 0.7f), Vec3(0, 0.35f, 0));
    eng::GameObject& mesh = mMesh(h, root);
    mPiece(h, mesh, "Barrel", mBarrel(col::cWood, col::cMetal), Vec3(0, 0.3f, 0));
    // Sits in the free space between the barrel's middle and upper bands: 0.45 here is 0.15 above
    // the barrel's centre, and the band covers 0.09 to 0.21 there. Its radius of 0.31 just clears
    // the body's 0.3.
    mPiece(h, mesh, "Band", m::cylinder(0.31f, 0.12f, 10, col::cYellow), Vec3(0, 0.45f, 0));
}

// Rocking: a drifting log across the lane.
static void mBuildHazard_11(eng::GameObject& root) {
    auto& h = mRoot<clHazard_11>(root, Vec3(1.7f, 0.6f, 0.5f), Vec3(0, 0.1f, 0));
    eng::GameObject& mesh = mMesh(h, root);
    // The two halves overlap slightly near x 0.02 and read as one log about 1.7 long, the width of
    // the box. Opposite turns put one stub on the upper side and the other on the lower.
    mPiece(h, mesh, "LogA", mLog(0.9f), Vec3(-0.42f, 0.08f, 0), Vec3(0, 0, 90));
    mPiece(h, mesh, "LogB", mLog(0.85f), Vec3(0.44f, 0.08f, 0), Vec3(0, 0, -90));
}

// Rocking: a floating crate.
static void mBuildHazard_12(eng::GameObject& root) {
    auto& h = mRoot<clHazard_12>(root, Vec3(0.8f, 0.8f, 0.8f), Vec3(0, 0.25f, 0));
    eng::GameObject& mesh = mMesh(h, root);
    // Turned by 15 degrees, the 0.66 body spans about 0.81 along x and z, close to the unturned
    // 0.8 box.
    mPiece(h, mesh, "Crate", mCrate(0.66f, col::cWoodLight), Vec3(0, 0.22f, 0), Vec3(0, 15, 0));
}

// Still: a red oil drum with a black and yellow band.
static void mBuildHazard_13(eng::GameObject& root) {
    auto& h = mRoot<clHazard_13>(root, Vec3(0.7f, 1.0f, 0.7f), Vec3(0, 0.4f, 0));
    eng::GameObject& mesh = mMesh(h, root);
    mPiece(h, mesh, "Drum", mBarrel(col::cRed, col::cWhite), Vec3(0, 0.32f, 0));
    // The drum's top is at 0.32 + 0.4 = 0.72, so the lid sinks in by 0.01 and shows 0.05.
    mPiece(h, mesh, "Lid", m::cylinder(0.24f, 0.06f, 10, col::cYellow), Vec3(0, 0.74f, 0));
}

// Still: a moored raft of planks on barrels, with its warning flag.
static void mBuildHazard_14(eng::GameObject& root) {
    auto& h = mRoot<clHazard_14>(root, Vec3(1.7f, 1.2f, 1.4f), Vec3(0, 0.4f, 0));
    eng::GameObject& mesh = mMesh(h, root);
    auto deck = m::box(Vec3(1.6f, 0.08f, 1.3f), col::cWood);
    // Seven planks at a pitch of 0.22 leave gaps of 0.02, through which the base board shows 0.015
    // lower. For odd negative i the remainder is -1, which still counts as true, so the colours
    // alternate on both sides of the middle.
    for (int i = -3; i <= 3; ++i)
        deck->append(*m::box(Vec3(0.2f, 0.09f, 1.32f), (i % 2) ? col::cWoodLight : col::cWood),
                     clArt::mPose(Vec3(i * 0.22f, 0.01f, 0)));
    mPiece(h, mesh, "Deck", deck, Vec3(0, 0.3f, 0));
    // Both floats draw this one mesh, so a change to its vertices would show on both.
    auto floats = mBarrel(col::cOrange, col::cMetal);
    mPiece(h, mesh, "FloatL", floats, Vec3(-0.55f, 0.05f, 0), Vec3(90, 0, 0));
    mPiece(h, mesh, "FloatR", floats, Vec3(0.55f, 0.05f, 0), Vec3(90, 0, 0));
    // The foot of the pole is at 0.82 - 0.5 = 0.32, within the thickness of the deck.
    mPiece(h, mesh, "Flag", mFlag(1.0f), Vec3(0.6f, 0.82f, 0.45f));
    // The mooring line down into the water.
    clArt::mPart(mesh, "Mooring", m::cylinder(0.02f, 0.7f, 4, col::cWoodDark), Vec3(-0.75f, 0.0f, 0.6f),
                 Vec3(35, 0, 0));
}

// Still: two stacked crates.
static void mBuildHazard_15(eng::GameObject& root) {
    auto& h = mRoot<clHazard_15>(root, Vec3(0.9f, 1.3f, 0.9f), Vec3(0, 0.5f, 0));
    eng::GameObject& mesh = mMesh(h, root);
    mPiece(h, mesh, "CrateLow", mCrate(0.7f, col::cWood), Vec3(0, 0.25f, 0), Vec3(0, -8, 0));
    // The lower crate's body ends at 0.25 + 0.35 = 0.6, exactly where this one begins (0.85 -
    // 0.25). Resize either and this height must follow.
    mPiece(h, mesh, "CrateTop", mCrate(0.5f, col::cWoodLight), Vec3(0.05f, 0.85f, 0), Vec3(0, 25, 0));
}

// Still: a cluster of barrels.
static void mBuildHazard_16(eng::GameObject& root) {
    auto& h = mRoot<clHazard_16>(root, Vec3(1.3f, 1.0f, 1.0f), Vec3(0, 0.35f, 0));
    eng::GameObject& mesh = mMesh(h, root);
    mPiece(h, mesh, "BarrelA", mBarrel(col::cWood, col::cMetal), Vec3(-0.32f, 0.3f, 0));
    mPiece(h, mesh, "BarrelB", mBarrel(col::cRed, col::cWhite), Vec3(0.32f, 0.3f, 0.1f));
    // This barrel lies on its side, with its centre low enough that its lower part reaches under
    // the root's origin.
    mPiece(h, mesh, "BarrelC", mBarrel(col::cWood, col::cMetal), Vec3(0, 0.15f, -0.3f), Vec3(90, 30, 0));
}

// Still: a spiked marker buoy, black and yellow.
static void mBuildHazard_17(eng::GameObject& root) {
    auto& h = mRoot<clHazard_17>(root, Vec3(0.8f, 1.0f, 0.8f), Vec3(0, 0.4f, 0));
    eng::GameObject& mesh = mMesh(h, root);
    auto ball = m::sphere(0.34f, 10, 7, col::cYellow);
    ball->append(*m::cylinder(0.35f, 0.12f, 10, col::cMetal), clArt::mPose(Vec3(0)));
    // The right-hand pose acts first: it moves a cone 0.4 out along its own axis, and the left one
    // then lays it flat and swings it round in steps of 60 degrees. Swapped, the six would all be
    // centred at one point above the ball. The spread also needs the x turn to act before the y
    // turn.
    for (int i = 0; i < 6; ++i)
        ball->append(*m::cone(0.06f, 0.22f, 5, col::cMetal),
                     clArt::mPose(Vec3(0), Vec3(90, static_cast<float>(i) * 60.0f, 0)) *
                         clArt::mPose(Vec3(0, 0.4f, 0)));
    // The seventh spike points straight up and needs no turn.
    ball->append(*m::cone(0.06f, 0.22f, 5, col::cMetal), clArt::mPose(Vec3(0, 0.4f, 0)));
    mPiece(h, mesh, "Mine", ball, Vec3(0, 0.3f, 0));
}

// The numbers jump from 05 to 10, so a path put together from a number must skip 06 to 09, which
// this method does not register.
void clContent::mHazards() {
    eng::Resources::registerTemplate("Game/Hazards/Hazard_00", &mBuildHazard_00);
    eng::Resources::registerTemplate("Game/Hazards/Hazard_01", &mBuildHazard_01);
    eng::Resources::registerTemplate("Game/Hazards/Hazard_02", &mBuildHazard_02);
    eng::Resources::registerTemplate("Game/Hazards/Hazard_03", &mBuildHazard_03);
    eng::Resources::registerTemplate("Game/Hazards/Hazard_04", &mBuildHazard_04);
    eng::Resources::registerTemplate("Game/Hazards/Hazard_05", &mBuildHazard_05);
    eng::Resources::registerTemplate("Game/Hazards/Hazard_10", &mBuildHazard_10);
    eng::Resources::registerTemplate("Game/Hazards/Hazard_11", &mBuildHazard_11);
    eng::Resources::registerTemplate("Game/Hazards/Hazard_12", &mBuildHazard_12);
    eng::Resources::registerTemplate("Game/Hazards/Hazard_13", &mBuildHazard_13);
    eng::Resources::registerTemplate("Game/Hazards/Hazard_14", &mBuildHazard_14);
    eng::Resources::registerTemplate("Game/Hazards/Hazard_15", &mBuildHazard_15);
    eng::Resources::registerTemplate("Game/Hazards/Hazard_16", &mBuildHazard_16);
    eng::Resources::registerTemplate("Game/Hazards/Hazard_17", &mBuildHazard_17);
}
