/*
 * Builds a fixed scene in code: a camera, a sea, lit props, a weaving boat with its trail, two
 * particle effects, a text and a caption bar. mBuild creates the objects and hangs small local
 * components on them, which then run by themselves. The components share no state. The weaving and
 * bobbing are computed from game time, while the spin and the splash countdown add up frame times.
 */
#include "fx/clDemoScene.h"

#include <cmath>

#include "engine/core/context.h"
#include "engine/core/portable_math.h"
#include "engine/render/camera.h"
#include "engine/render/gui.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"

using eng::Color;
using eng::Vec3;

namespace {

// Weaves left and right over the water, leaving its wake.
class clDemoWeaver : public eng::Component {
public:
    // The boat moves 4 units a second along z and is set back 24 units every 6 seconds, so it runs
    // from 6 up to 30 and starts again: at t = 5.9 z is 29.6, at t = 6 it is 6 + 24 - 24 = 6.
    void update() override {
        float t = static_cast<float>(eng::time().time);
        transform().setPosition(
            Vec3(eng::pmath::sin(t * 1.1f) * 3.2f, 0.25f, 6.0f + t * 4.0f - std::floor(t / 6.0f) * 24.0f));
        // The yaw follows the cosine, the slope of the sine used for x: it is largest, 30 degrees,
        // in the middle of the lane and zero at the outer turning points, so the hull turns with
        // its sideways motion.
        transform().setEulerAngles(Vec3(0, eng::pmath::cos(t * 1.1f) * 30.0f, 0));
    }
};

// Spins and bobs a prop in place.
class clDemoSpinner : public eng::Component {
public:
    // pPhase, in radians, shifts the bob so that the props do not rise and sink together. A
    // negative pSpeed turns the other way, and 0 leaves just the bob.
    float pSpeed = 40.0f, pPhase = 0.0f, pBaseY = 0.0f;
    // The resting height is read once, so the object must have its position before this runs;
    // prop() sets it before adding the component.
    void start() override { pBaseY = transform().position().y; }
    void update() override {
        float t = static_cast<float>(eng::time().time);
        transform().rotate(Vec3(0, pSpeed * eng::time().deltaTime, 0), eng::Space::World);
        Vec3 p = transform().position();
        // The height is set from pBaseY and not added to the current one, so the bob cannot drift.
        transform().setPosition(Vec3(p.x, pBaseY + eng::pmath::sin(t * 1.7f + pPhase) * 0.15f, p.z));
    }
};

// Fires a splash every two seconds.
class clDemoSplasher : public eng::Component {
public:
    eng::Ref<eng::ParticleSystem> pSystem;
    // Seconds until the next burst; the first comes early, after 0.3.
    float pNext = 0.3f;
    void update() override {
        pNext -= eng::time().deltaTime;
        // While no system is set the countdown runs on below zero, and the burst then follows in
        // the first update that has one.
        if (pNext > 0 || !pSystem) return;
        // Set anew and not added to, so one long frame gives a single burst and not several to
        // catch up.
        pNext = 2.0f;
        pSystem->emit(60);
    }
};

// The caption bar of the GUI pass.
class clDemoGui : public eng::Component {
public:
    void onGui() override {
        eng::gui::setDepth(0);
        eng::gui::drawRect(eng::Rect(0, 0, 768, 64), Color(0.05f, 0.1f, 0.2f, 0.45f));
        eng::gui::Style s;
        s.fontSize = 30;
        s.alignment = eng::TextAnchor::MiddleCenter;
        s.outlineWidth = 0.08f;
        eng::gui::label(eng::Rect(0, 0, 768, 64), "Renderer demo", s);
    }
};

// Puts a mesh with its material at a place and gives it a spinner; spin is in degrees per second,
// phase in radians.
eng::GameObject* prop(const char* name, std::shared_ptr<eng::Mesh> mesh, std::shared_ptr<eng::Material> mat,
                      Vec3 at, float spin, float phase) {
    eng::GameObject* o = eng::scene().createObject(name);
    o->transform().setPosition(at);
    o->addComponent<eng::MeshRenderer>(std::move(mesh), std::move(mat));
    auto* s = o->addComponent<clDemoSpinner>();
    s->pSpeed = spin;
    s->pPhase = phase;
    return o;
}

} // namespace

// Adds to the current scene and removes nothing, so a second call would leave two of each object.
void clDemoScene::mBuild() {
    eng::Scene& scene = eng::scene();

    eng::GameObject* cam = scene.createObject("Main Camera");
    cam->setTag("MainCamera");
    auto* camera = cam->addComponent<eng::Camera>();
    camera->fieldOfView = 60;
    camera->farClipPlane = 600;
    // From a height of 4.2, a view tilted down by 14 degrees meets the water about 16.8 units
    // ahead, near z = 11, where the row of props begins.
    cam->transform().setPosition(Vec3(0, 4.2f, -6.0f));
    cam->transform().setEulerAngles(Vec3(14, 0, 0));

    // The sea: a wide grid whose waves move in the shader.
    eng::GameObject* sea = scene.createObject("Water");
    auto water = eng::Material::water(Color(0.16f, 0.62f, 0.86f), Color(0.03f, 0.26f, 0.58f));
    // The divisions follow the size, 260 / 64 and 420 / 104, so a grid cell is about 4 units long
    // on both sides.
    sea->addComponent<eng::MeshRenderer>(eng::meshes::plane(eng::Vec2(260, 420), 64, 104), water);
    sea->transform().setPosition(Vec3(0, 0, 170));

    auto lit = [](Color c) { return eng::Material::lit(c); };
    // The colour of a prop goes into its mesh, so they can share this one white material; a change
    // to it shows on each of them.
    auto white = lit(Color::white());
    // The near props are placed relative to this row and move with it; the island, the palms and
    // the splash have places of their own.
    float z = 10;
    prop("Buoy", eng::meshes::sphere(0.6f, 10, 6, Color(1.0f, 0.45f, 0.1f)), white, Vec3(-3.2f, 0.3f, z), 30,
         0.0f);
    prop("Ring", eng::meshes::torus(0.7f, 0.22f, 16, 8, Color(1.0f, 0.55f, 0.12f)), white,
         Vec3(0.0f, 0.15f, z + 3), 20, 1.0f);
    prop("Barrel", eng::meshes::cylinder(0.55f, 1.3f, 10, Color(0.75f, 0.2f, 0.15f)), white,
         Vec3(3.2f, 0.5f, z), -35, 2.0f);
    prop("Rock", eng::meshes::sphere(1.4f, 7, 5, Color(0.55f, 0.56f, 0.6f)), white, Vec3(-5.5f, 0.2f, z + 12),
         0, 0.5f);
    prop("Marker", eng::meshes::cone(0.6f, 1.6f, 8, Color(1.0f, 0.9f, 0.2f)), white, Vec3(5.0f, 0.8f, z + 9),
         25, 3.0f);
    prop("Crate", eng::meshes::box(Vec3(1.1f), Color(0.72f, 0.5f, 0.28f)), white, Vec3(-2.0f, 0.45f, z + 10),
         15, 4.0f);
    prop("Swimmer", eng::meshes::capsule(0.35f, 1.4f, 10, Color(0.95f, 0.75f, 0.6f)), white,
         Vec3(1.8f, 0.5f, z + 7), 50, 5.0f);
    prop("Ramp", eng::meshes::wedge(Vec3(2.4f, 1.0f, 3.0f), Color(0.76f, 0.55f, 0.32f)), white,
         Vec3(2.5f, 0.0f, z + 15), 0, 6.0f);
    // The island far ahead, melting into the fog.
    prop("Island", eng::meshes::cylinder(14, 2.0f, 14, Color(0.95f, 0.85f, 0.55f)), white, Vec3(8, 0.2f, 120),
         0, 0);
    // Five palms stand on a circle of radius 7 around the island's centre, 1.3 radians apart. The
    // last is at 5.2, short of the full 6.28, so it does not meet the first. Their phase of 0 is
    // also the island's, so they bob together with it.
    for (int i = 0; i < 5; ++i) {
        float a = static_cast<float>(i) * 1.3f;
        prop("Palm", eng::meshes::cone(2.2f, 6.0f, 7, Color(0.2f, 0.65f, 0.3f)), white,
             Vec3(8 + eng::pmath::cos(a) * 7, 5.0f, 120 + eng::pmath::sin(a) * 7), 0, 0);
    }

    // The boat-like weaver with its wake.
    eng::GameObject* boat = scene.createObject("Boat");
    auto hull = eng::meshes::box(Vec3(0.9f, 0.4f, 2.0f), Color(0.92f, 0.15f, 0.15f));
    // The cabin is merged into the hull's mesh, so one renderer draws both. Its lift of 0.4 equals
    // the height of either box, which puts it on the hull and not inside it.
    hull->append(*eng::meshes::box(Vec3(0.7f, 0.4f, 0.8f), Color(0.97f, 0.97f, 0.97f)),
                 glm::translate(eng::Mat4(1.0f), Vec3(0, 0.4f, -0.2f)));
    boat->addComponent<eng::MeshRenderer>(hull, lit(Color::white()));
    boat->addComponent<clDemoWeaver>();
    auto* trail = boat->addComponent<eng::TrailRenderer>();
    // At 4 units a second forward, 1.6 seconds leave a wake of at least 6.4 units; it widens and
    // fades out towards its old end.
    trail->time = 1.6f;
    trail->minVertexDistance = 0.3f;
    trail->startWidth = 0.9f;
    trail->endWidth = 2.4f;
    trail->startColor = Color(1, 1, 1, 0.85f);
    trail->endColor = Color(1, 1, 1, 0);

    // A splash that bursts every two seconds.
    eng::GameObject* splash = scene.createObject("Splash");
    splash->transform().setPosition(Vec3(-1.0f, 0.2f, 8.0f));
    auto* ps = splash->addComponent<eng::ParticleSystem>();
    ps->loop = true;
    // Nothing is emitted by rate: the particles come from the bursts of clDemoSplasher. They live
    // 1.4 seconds at most, so a burst is gone before the next one 2 seconds later.
    ps->emissionRate = 0;
    ps->startLifetime = 0.9f;
    ps->startLifetimeMax = 1.4f;
    ps->startSpeed = 3.0f;
    ps->startSpeedMax = 5.5f;
    ps->startSize = 0.25f;
    ps->startSizeMax = 0.45f;
    ps->gravity = 0.9f;
    ps->shapeAngle = 30;
    ps->shapeRadius = 0.3f;
    ps->endAlpha = 0;
    ps->startColor = Color(0.85f, 0.95f, 1.0f, 0.95f);
    splash->addComponent<clDemoSplasher>()->pSystem = eng::Ref<eng::ParticleSystem>(ps);

    // Confetti drifting over the scene.
    eng::GameObject* confetti = scene.createObject("Confetti");
    confetti->transform().setPosition(Vec3(2.0f, 4.0f, 12.0f));
    auto* cf = confetti->addComponent<eng::ParticleSystem>();
    cf->emissionRate = 25;
    cf->shape = eng::ParticleSystem::Shape::Sphere;
    cf->shapeRadius = 1.5f;
    cf->startSpeed = 0.5f;
    cf->startSpeedMax = 1.5f;
    cf->startLifetime = 2.5f;
    cf->startSize = 0.18f;
    cf->gravity = 0.08f;
    cf->startColor = Color(1.0f, 0.2f, 0.4f);
    cf->startColorMax = Color(0.2f, 0.6f, 1.0f);
    cf->endAlpha = 0;
    cf->texture = eng::Texture::solid(Color::white());

    // Text in the world.
    eng::GameObject* title = scene.createObject("Title");
    title->transform().setPosition(Vec3(0, 3.2f, 14));
    auto* text = title->addComponent<eng::TextMesh>();
    text->text = "TOLLIMERE";
    text->fontSize = 10;
    text->characterSize = 1.2f;
    text->outlineWidth = 0.08f;

    scene.createObject("Gui")->addComponent<clDemoGui>();
}
