#pragma once
// Shared pieces for the procedural look of the course: the palette and a way to hang a
// flat-shaded, vertex-coloured mesh on a named child.
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace clArt {

namespace col {
constexpr eng::Color cRed{0.90f, 0.16f, 0.14f};
constexpr eng::Color cWhite{0.97f, 0.97f, 0.95f};
constexpr eng::Color cOrange{1.00f, 0.52f, 0.08f};
constexpr eng::Color cYellow{1.00f, 0.84f, 0.18f};
constexpr eng::Color cRock{0.52f, 0.54f, 0.58f};
constexpr eng::Color cRockDark{0.38f, 0.40f, 0.45f};
constexpr eng::Color cWood{0.66f, 0.42f, 0.22f};
constexpr eng::Color cWoodLight{0.80f, 0.58f, 0.33f};
constexpr eng::Color cWoodDark{0.42f, 0.25f, 0.12f};
constexpr eng::Color cMetal{0.30f, 0.32f, 0.36f};
constexpr eng::Color cSand{0.96f, 0.86f, 0.60f};
constexpr eng::Color cSandWet{0.86f, 0.74f, 0.50f};
constexpr eng::Color cGrass{0.36f, 0.74f, 0.30f};
constexpr eng::Color cLeaf{0.20f, 0.62f, 0.26f};
constexpr eng::Color cSkin{0.98f, 0.76f, 0.60f};
constexpr eng::Color cHair{0.35f, 0.22f, 0.12f};
constexpr eng::Color cShirt{0.20f, 0.55f, 0.95f};
constexpr eng::Color cShorts{0.15f, 0.22f, 0.45f};
constexpr eng::Color cFoam{0.92f, 0.97f, 1.00f};
constexpr eng::Color cShadow{0.05f, 0.18f, 0.32f, 0.45f};
} // namespace col

// The lit material every vertex-coloured prop shares.
const std::shared_ptr<eng::Material>& mLit();
// A soft transparent material for shadows and haze.
const std::shared_ptr<eng::Material>& mTransparent();

// A child named aName with a mesh renderer drawing aMesh, at a local pose.
eng::GameObject& mPart(eng::GameObject& aParent, const std::string& aName, std::shared_ptr<eng::Mesh> aMesh,
                       const eng::Vec3& aPosition = eng::Vec3(0), const eng::Vec3& aEuler = eng::Vec3(0),
                       const eng::Vec3& aScale = eng::Vec3(1));
// An empty child.
eng::GameObject& mNode(eng::GameObject& aParent, const std::string& aName,
                       const eng::Vec3& aPosition = eng::Vec3(0), const eng::Vec3& aEuler = eng::Vec3(0));

// Mesh pieces: a mesh moved, turned and scaled, to be appended into a bigger one.
eng::Mat4 mPose(const eng::Vec3& aPosition, const eng::Vec3& aEuler = eng::Vec3(0),
                const eng::Vec3& aScale = eng::Vec3(1));
// A lumpy low-poly rock: a sphere whose vertices are pushed in and out by a fixed pattern.
std::shared_ptr<eng::Mesh> mRock(float aRadius, const eng::Color& aColor, unsigned aSeed);

} // namespace clArt
