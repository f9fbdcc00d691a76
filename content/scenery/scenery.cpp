// The scenery that outlives the runs: the main camera, the sea, the sky with its backdrop and
// two pools of clouds, and the world's light and haze.
#include <cmath>

#include "content/art/clArt.h"
#include "engine/core/context.h"
#include "engine/core/resources.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "race/clCrate.h"
#include "race/clCube.h"
#include "race/clSky.h"
#include "race/clWater.h"
#include "race/clMainCamera.h"

using eng::Vec3;
namespace m = eng::meshes;
namespace col = clArt::col;

namespace {

constexpr int cCLOUDS_PER_LAYER = 8;

// A puffy cloud of a few flattened balls, about 60 units across before its layer's scale.
std::shared_ptr<eng::Mesh> mCloud(int aSeed) {
    auto cloud = std::make_shared<eng::Mesh>();
    const int puffs = 4 + aSeed % 3;
    for (int i = 0; i < puffs; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(puffs - 1) - 0.5f;
        const float r = 14.0f + 6.0f * std::cos(f * 3.0f + static_cast<float>(aSeed));
        const eng::Color c = i % 2 ? col::cWhite : eng::Color(0.9f, 0.94f, 0.98f);
        cloud->append(*m::sphere(r, 8, 5, c), clArt::mPose(Vec3(f * 60.0f, r * 0.3f, std::sin(f * 5.0f + static_cast<float>(aSeed)) * 6.0f),
                                                           Vec3(0), Vec3(1.0f, 0.6f, 0.8f)));
    }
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
        const float x = -1300.0f + static_cast<float>(i) * 200.0f + 60.0f * std::sin(static_cast<float>(i) * 2.1f);
        const float h = 45.0f + 35.0f * (0.5f + 0.5f * std::sin(static_cast<float>(i) * 1.7f));
        hills->append(*m::cone(130.0f, h, 7, eng::Color(0.62f, 0.76f, 0.88f)), clArt::mPose(Vec3(x, h * 0.5f - 8.0f, 0)));
    }
    hills->apply();
    atmosphere.addComponent<eng::MeshRenderer>(hills, haze);
}

} // namespace

ENG_TEMPLATE("Game/Scenery") {
    // Light and haze: far enough that the island at the end of the course shows behind the menu.
    auto& look = eng::ctx().service<eng::RenderSettings>();
    look.fogStart = 90.0f;
    look.fogEnd = 620.0f;

    eng::GameObject& camera = clArt::mNode(root, "MainCamera", Vec3(0, 1.9f, -10));
    camera.setTag("MainCamera");
    auto* cam = camera.addComponent<eng::Camera>();
    cam->fieldOfView = 60.0f;
    cam->nearClipPlane = 0.3f;
    cam->farClipPlane = 1000.0f;
    cam->clearFlags = eng::Camera::ClearFlags::Skybox;
    // The menus have their own camera.
    cam->cullingMask = ~(1u << eng::LayerMask::nameToLayer("UI"));
    camera.addComponent<clMainCamera>();

    // The sea: fine cells along the course, where the waves are seen up close, and a coarse
    // sheet out to the horizon below it. The coarse sheet sits deeper than two wave heights, or
    // its long facets poke up through the troughs of the fine one.
    eng::GameObject& water = clArt::mNode(root, "Water", Vec3(0, 0, 200));
    auto* sea = water.addComponent<clWater>();
    sea->pMaterial = eng::Material::water(eng::Color(0.16f, 0.62f, 0.86f), eng::Color(0.04f, 0.3f, 0.62f));
    water.addComponent<eng::MeshRenderer>(m::plane(eng::Vec2(90, 460), 45, 230, eng::Color::white()), sea->pMaterial);
    eng::GameObject& open = clArt::mNode(water, "OpenSea", Vec3(0, -0.75f, 280));
    open.addComponent<eng::MeshRenderer>(m::plane(eng::Vec2(1800, 1600), 60, 54, eng::Color::white()), sea->pMaterial);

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
ENG_TEMPLATE("Game/Scenery/TestCube") {
    root.addComponent<clCube>();
    clArt::mPart(root, "Cube", m::box(Vec3(1.0f), col::cRed));
}
