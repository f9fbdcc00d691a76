// The platforms: wooden ramps of several sizes and floating decks. Their colliders are on the
// "Ground" layer, where the skier's ray down finds something to ride on.
#include <cmath>

#include "content/art/clArt.h"
#include "content/clContent.h"
#include "engine/core/portable_math.h"
#include "engine/core/resources.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/mesh_builders.h"
#include "level/clPlatform.h"

using eng::Vec3;
namespace m = eng::meshes;
namespace col = clArt::col;

namespace {

void mRoot(eng::GameObject& aRoot) {
    aRoot.setTag("Platform");
    aRoot.setLayer(eng::LayerMask::nameToLayer("Ground"));
    aRoot.addComponent<clPlatform>();
}

// A collider child on the ground layer.
void mGround(eng::GameObject& aRoot, const char* aName, const Vec3& aSize, const Vec3& aPosition,
             float aPitch = 0.0f) {
    eng::GameObject& obj = clArt::mNode(aRoot, aName, aPosition, Vec3(aPitch, 0, 0));
    obj.setLayer(aRoot.layer());
    obj.addComponent<eng::BoxCollider>(aSize);
}

// A ramp of aSize (width, height at the far end, length) starting at aZ, with its slope collider,
// side rails and floats under the high end.
void mRamp(eng::GameObject& aRoot, const Vec3& aSize, float aX = 0.0f, float aZ = 0.0f,
           bool aStriped = false) {
    const float w = aSize.x, h = aSize.y, l = aSize.z;
    const float pitch = -eng::pmath::atan2(h, l) * eng::kRad2Deg;
    const float slope = std::sqrt(h * h + l * l);
    auto ramp = m::wedge(aSize, aStriped ? col::cWhite : col::cWoodLight);
    // Planks across the slope.
    const int planks = static_cast<int>(slope / 0.5f);
    for (int i = 0; i < planks; i += 2) {
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(planks);
        ramp->append(*m::box(Vec3(w * 0.98f, 0.02f, slope / static_cast<float>(planks)),
                             aStriped ? col::cRed : col::cWood),
                     clArt::mPose(Vec3(0, h * t + 0.005f, -l * 0.5f + l * t), Vec3(pitch, 0, 0)));
    }
    for (float side : {-0.5f, 0.5f})
        ramp->append(*m::box(Vec3(0.08f, 0.1f, slope), col::cRed),
                     clArt::mPose(Vec3(side * w, h * 0.5f + 0.05f, 0), Vec3(pitch, 0, 0)));
    ramp->append(*m::box(Vec3(w * 1.05f, h, 0.1f), col::cWoodDark),
                 clArt::mPose(Vec3(0, h * 0.5f, l * 0.5f)));
    for (float side : {-0.35f, 0.35f})
        ramp->append(*m::cylinder(0.22f, l * 0.6f, 8, col::cOrange),
                     clArt::mPose(Vec3(side * w, 0.05f, l * 0.15f), Vec3(90, 0, 0)));
    ramp->apply();
    clArt::mPart(aRoot, "Ramp", ramp, Vec3(aX, -0.05f, aZ));
    // The collider's top face lies on the slope.
    const float t = 0.1f;
    const Vec3 normal(0, eng::pmath::cos(pitch * eng::kDeg2Rad), eng::pmath::sin(pitch * eng::kDeg2Rad));
    mGround(aRoot, "Slope", Vec3(w, t, slope), Vec3(aX, h * 0.5f - 0.05f, aZ) - normal * (t * 0.5f), pitch);
}

// A floating deck of planks on barrels, its top at aHeight.
void mDeck(eng::GameObject& aRoot, const Vec3& aSize, float aZ = 0.0f) {
    const float w = aSize.x, h = aSize.y, l = aSize.z;
    auto deck = m::box(Vec3(w, 0.12f, l), col::cWood);
    const int planks = static_cast<int>(l / 0.3f);
    for (int i = 0; i < planks; i += 2)
        deck->append(*m::box(Vec3(w * 1.01f, 0.125f, l / static_cast<float>(planks)), col::cWoodLight),
                     clArt::mPose(Vec3(
                         0, 0, -l * 0.5f + l * (static_cast<float>(i) + 0.5f) / static_cast<float>(planks))));
    for (float x : {-0.35f * w, 0.35f * w})
        for (float z : {-0.35f * l, 0.35f * l})
            deck->append(*m::cylinder(0.25f, h, 8, col::cOrange), clArt::mPose(Vec3(x, -h * 0.5f, z)));
    // Red and white edge so it reads from afar.
    deck->append(*m::box(Vec3(w + 0.1f, 0.1f, 0.1f), col::cRed), clArt::mPose(Vec3(0, 0.05f, -l * 0.5f)));
    deck->apply();
    clArt::mPart(aRoot, "Deck", deck, Vec3(0, h - 0.06f, aZ));
    mGround(aRoot, "Top", Vec3(w, 0.12f, l), Vec3(0, h - 0.06f, aZ));
}

struct stRamp {
    Vec3 pSize;
    bool pStriped;
};

// Ramps 0 to 12 and 18: width, height at the lip, length.
const stRamp cRAMPS[] = {
    {{1.6f, 0.6f, 3.0f}, false}, {{2.0f, 0.8f, 3.5f}, false}, {{2.4f, 1.0f, 4.0f}, true},
    {{1.6f, 1.2f, 4.0f}, false}, {{3.0f, 0.8f, 4.0f}, false}, {{2.0f, 1.4f, 5.0f}, true},
    {{3.0f, 1.2f, 5.0f}, false}, {{4.0f, 1.0f, 5.0f}, false}, {{1.4f, 0.5f, 3.0f}, true},
    {{2.4f, 1.6f, 6.0f}, false}, {{4.0f, 1.5f, 6.0f}, true},  {{1.5f, 0.7f, 3.0f}, false},
    {{2.0f, 1.0f, 4.0f}, true},
};

} // namespace

// Two kickers side by side with a gap between them.
static void mBuildPlatform_11(eng::GameObject& root) {
    mRoot(root);
    mRamp(root, cRAMPS[11].pSize, -1.0f);
    mRamp(root, cRAMPS[11].pSize, 1.0f);
}

// Floating decks.
static void mBuildPlatform_13(eng::GameObject& root) {
    mRoot(root);
    mDeck(root, Vec3(2.0f, 0.35f, 2.0f));
}
static void mBuildPlatform_14(eng::GameObject& root) {
    mRoot(root);
    mDeck(root, Vec3(3.0f, 0.35f, 3.0f));
}
static void mBuildPlatform_15(eng::GameObject& root) {
    mRoot(root);
    mDeck(root, Vec3(2.0f, 0.4f, 6.0f));
}
static void mBuildPlatform_16(eng::GameObject& root) {
    mRoot(root);
    mDeck(root, Vec3(4.0f, 0.4f, 3.0f));
}

// A low ramp up onto a deck.
static void mBuildPlatform_17(eng::GameObject& root) {
    mRoot(root);
    mRamp(root, Vec3(2.0f, 0.6f, 3.0f), 0.0f, -1.5f);
    mDeck(root, Vec3(2.0f, 0.6f, 3.0f), 1.5f);
}

// The big ramp.
static void mBuildPlatform_18(eng::GameObject& root) {
    mRoot(root);
    mRamp(root, Vec3(3.0f, 2.0f, 7.0f), 0.0f, 0.0f, true);
}

void clContent::mPlatforms() {
    // The plain ramps, by their sizes; 11 is two kickers.
    for (std::size_t i = 0; i <= 12; ++i) {
        if (i == 11) continue;
        const std::string name = (i < 10 ? "0" : "") + std::to_string(i);
        eng::Resources::registerTemplate("Game/Platforms/Platform_" + name, [i](eng::GameObject& root) {
            mRoot(root);
            mRamp(root, cRAMPS[i].pSize, 0.0f, 0.0f, cRAMPS[i].pStriped);
        });
    }
    eng::Resources::registerTemplate("Game/Platforms/Platform_11", &mBuildPlatform_11);
    eng::Resources::registerTemplate("Game/Platforms/Platform_13", &mBuildPlatform_13);
    eng::Resources::registerTemplate("Game/Platforms/Platform_14", &mBuildPlatform_14);
    eng::Resources::registerTemplate("Game/Platforms/Platform_15", &mBuildPlatform_15);
    eng::Resources::registerTemplate("Game/Platforms/Platform_16", &mBuildPlatform_16);
    eng::Resources::registerTemplate("Game/Platforms/Platform_17", &mBuildPlatform_17);
    eng::Resources::registerTemplate("Game/Platforms/Platform_18", &mBuildPlatform_18);
}
