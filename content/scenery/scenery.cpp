// The scenery that outlives the runs: the main camera, the sea, the sky with its backdrop and
// two pools of clouds, and the world's light and haze.
#include <algorithm>
#include <cmath>
#include <vector>

#include "content/art/clArt.h"
#include "content/clContent.h"
#include "engine/core/context.h"
#include "engine/core/portable_math.h"
#include "engine/core/resources.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "race/clCrate.h"
#include "race/clCube.h"
#include "race/clMainCamera.h"
#include "race/clSky.h"
#include "race/clWater.h"

using eng::Vec3;
namespace m = eng::meshes;
namespace col = clArt::col;

namespace {

constexpr int cCLOUDS_PER_LAYER = 8;

// An unlit, untextured mesh shows neither its normals nor its uvs: made alike, the corners its
// faces share become one vertex each on the GPU, shaded once instead of once per face.
void mShareCorners(eng::Mesh& aMesh) {
    for (eng::Vertex& v : aMesh.vertices) {
        v.normal = Vec3(0, 1, 0);
        v.uv = eng::Vec2(0);
    }
}

// A puffy cloud of a few flattened balls, about 60 units across before its layer's scale.
std::shared_ptr<eng::Mesh> mCloud(int aSeed) {
    auto cloud = std::make_shared<eng::Mesh>();
    const int puffs = 4 + aSeed % 3;
    for (int i = 0; i < puffs; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(puffs - 1) - 0.5f;
        const float r = 14.0f + 6.0f * eng::pmath::cos(f * 3.0f + static_cast<float>(aSeed));
        const eng::Color c = i % 2 ? col::cWhite : eng::Color(0.9f, 0.94f, 0.98f);
        cloud->append(*m::sphere(r, 8, 5, c),
                      clArt::mPose(Vec3(f * 60.0f, r * 0.3f,
                                        eng::pmath::sin(f * 5.0f + static_cast<float>(aSeed)) * 6.0f),
                                   Vec3(0), Vec3(1.0f, 0.6f, 0.8f)));
    }
    mShareCorners(*cloud);
    cloud->apply();
    return cloud;
}

// The far backdrop: a wall of haze with a chain of pale distant hills along the horizon.
void mAtmosphere(eng::GameObject& aSky) {
    eng::GameObject& atmosphere = clArt::mNode(aSky, "Atmosphere", Vec3(0, 0, 900));
    auto haze = eng::Material::unlit(eng::Color::white());
    haze->fog = false;
    auto hills = std::make_shared<eng::Mesh>();
    for (int i = 0; i < 14; ++i) {
        const float x =
            -1300.0f + static_cast<float>(i) * 200.0f + 60.0f * eng::pmath::sin(static_cast<float>(i) * 2.1f);
        const float h = 45.0f + 35.0f * (0.5f + 0.5f * eng::pmath::sin(static_cast<float>(i) * 1.7f));
        hills->append(*m::cone(130.0f, h, 7, eng::Color(0.62f, 0.76f, 0.88f)),
                      clArt::mPose(Vec3(x, h * 0.5f - 8.0f, 0)));
    }
    mShareCorners(*hills);
    hills->apply();
    atmosphere.addComponent<eng::MeshRenderer>(hills, haze);
}

// Lines of a sea sheet along one axis: 2-unit cells over [aFineFrom, aFineTo], then cells
// growing by a quarter each out to aFar on either side.
std::vector<float> mSeaLines(float aFineFrom, float aFineTo, float aFarBelow, float aFarAbove) {
    std::vector<float> lines;
    float cell = 2.0f;
    for (float at = aFineFrom - cell * 1.25f; at > aFarBelow; at -= (cell *= 1.25f))
        lines.push_back(at);
    lines.push_back(aFarBelow);
    std::reverse(lines.begin(), lines.end());
    for (float at = aFineFrom; at < aFineTo; at += 2.0f)
        lines.push_back(at);
    cell = 2.0f;
    for (float at = aFineTo; at < aFarAbove; at += (cell *= 1.25f))
        lines.push_back(at);
    lines.push_back(aFarAbove);
    return lines;
}

// The sea: one sheet, fine along the course where the waves are seen up close, its cells growing
// out to the horizon, where the swell (the vertex alpha) has died down so that the long far
// cells lie flat and melt into the haze.
std::shared_ptr<eng::Mesh> mSea() {
    constexpr float cFINE_HALF_WIDTH = 24.0f, cFINE_BACK = -230.0f, cFINE_AHEAD = 230.0f;
    auto sea = m::grid(mSeaLines(-cFINE_HALF_WIDTH, cFINE_HALF_WIDTH, -900.0f, 900.0f),
                       mSeaLines(cFINE_BACK, cFINE_AHEAD, -520.0f, 1100.0f));
    for (eng::Vertex& v : sea->vertices) {
        const float outX = std::max(0.0f, std::fabs(v.position.x) - cFINE_HALF_WIDTH - 6.0f) / 50.0f;
        const float outZ = std::max({0.0f, v.position.z - cFINE_AHEAD, cFINE_BACK - v.position.z}) / 50.0f;
        const float swell = std::clamp(1.0f - std::max(outX, outZ), 0.0f, 1.0f);
        v.rgba = (v.rgba & 0x00ffffffu) | static_cast<std::uint32_t>(std::lround(swell * 255.0f)) << 24;
    }
    sea->apply();
    return sea;
}

} // namespace

static void mBuildScenery(eng::GameObject& root) {
    // Light and haze: far enough that the island at the end of the course shows behind the menu.
    auto& look = eng::ctx().service<eng::RenderSettings>();
    look.fogStart = 90.0f;
    look.fogEnd = 620.0f;
    // Below the horizon there is only the far sea in its haze.
    look.skyBottom = look.skyHorizon;

    eng::GameObject& camera = clArt::mNode(root, "MainCamera", Vec3(0, 1.9f, -10));
    camera.setTag("MainCamera");
    auto* cam = camera.addComponent<eng::Camera>();
    // Wide enough that, when the swimmers fly at the goal and the camera rises after them, the
    // skier below still stands on the screen with the beach ahead.
    cam->fieldOfView = 70.0f;
    cam->nearClipPlane = 0.3f;
    cam->farClipPlane = 1000.0f;
    cam->clearFlags = eng::Camera::ClearFlags::Skybox;
    // The menus have their own camera.
    cam->cullingMask = ~(1u << eng::LayerMask::nameToLayer("UI"));
    camera.addComponent<clMainCamera>();

    eng::GameObject& water = clArt::mNode(root, "Water", Vec3(0, 0, 200));
    auto* sea = water.addComponent<clWater>();
    sea->pMaterial = eng::Material::water(eng::Color(0.16f, 0.62f, 0.86f), eng::Color(0.04f, 0.3f, 0.62f));
    // Before the other solid things: its half a million pixels are shaded while the many small
    // triangles in front of it are still being set up.
    sea->pMaterial->renderQueue = -1;
    water.addComponent<eng::MeshRenderer>(mSea(), sea->pMaterial);

    eng::GameObject& skyObj = clArt::mNode(root, "Sky");
    auto* sky = skyObj.addComponent<clSky>();
    mAtmosphere(skyObj);
    sky->pAtmosphere = clTransformRef(skyObj.transform().find("Atmosphere")->gameObject());
    auto cloudMaterial = eng::Material::unlit(eng::Color::white());
    cloudMaterial->fog = false;
    for (int layer = 0; layer < 2; ++layer) {
        eng::GameObject& container = clArt::mNode(skyObj, "Layer" + std::to_string(layer));
        for (int i = 0; i < cCLOUDS_PER_LAYER; ++i) {
            eng::GameObject& cloud = clArt::mNode(container, "Cloud" + std::to_string(i));
            cloud.addComponent<eng::MeshRenderer>(mCloud(i + layer * cCLOUDS_PER_LAYER), cloudMaterial);
            cloud.setActive(false);
        }
        sky->pLayers.emplace_back(container);
    }

    // A crate adrift beside the start.
    eng::GameObject& crate = clArt::mNode(root, "Crate", Vec3(-4.5f, 0.1f, 14.0f), Vec3(0, 25, 0));
    crate.addComponent<clCrate>();
    clArt::mPart(crate, "Box", m::box(Vec3(0.7f), col::cWoodLight), Vec3(0, 0.15f, 0));
}

// A test cube that turns and logs its angle; nothing places it.
static void mBuildTestCube(eng::GameObject& root) {
    root.addComponent<clCube>();
    clArt::mPart(root, "Cube", m::box(Vec3(1.0f), col::cRed));
}

void clContent::mScenery() {
    eng::Resources::registerTemplate("Game/Scenery", &mBuildScenery);
    eng::Resources::registerTemplate("Game/Scenery/TestCube", &mBuildTestCube);
}
