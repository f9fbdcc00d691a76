// The course's particle effects. Each is a one-shot burst that removes itself when done.
#include "content/clContent.h"
#include "engine/core/resources.h"
#include "engine/render/particle_system.h"
#include "fx/clAutoDestructParticleSystem.h"

namespace {

using Shape = eng::ParticleSystem::Shape;

eng::ParticleSystem& mBurst(eng::GameObject& aRoot, int aCount, float aLife, float aLifeMax) {
    auto* ps = aRoot.addComponent<eng::ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.1f;
    ps->emissionRate = 0.0f;
    ps->bursts = {{0.0f, aCount}};
    ps->startLifetime = aLife;
    ps->startLifetimeMax = aLifeMax;
    auto* fx = aRoot.addComponent<clAutoDestructParticleSystem>();
    clParticleData data;
    data.particleSystem = eng::Ref<eng::ParticleSystem>(ps);
    fx->particles.push_back(data);
    return *ps;
}

} // namespace

// White water thrown up where a swimmer dives.
static void mBuildPAR_DiveSplash(eng::GameObject& root) {
    auto& ps = mBurst(root, 36, 0.6f, 0.95f);
    ps.shape = Shape::Cone;
    ps.shapeAngle = 30.0f;
    ps.shapeRadius = 0.2f;
    ps.startSpeed = 2.5f;
    ps.startSpeedMax = 4.5f;
    ps.startSize = 0.12f;
    ps.startSizeMax = 0.24f;
    ps.startColor = {1.0f, 1.0f, 1.0f, 0.95f};
    ps.startColorMax = {0.7f, 0.88f, 1.0f, 0.9f};
    ps.gravity = 1.0f;
    ps.endSize = 0.5f;
    ps.endAlpha = 0.0f;
}

// A burst of white water where a hazard breaks apart: a column of drops and a ring of spray.
static void mBuildPAR_HazardSplash(eng::GameObject& root) {
    auto& ps = mBurst(root, 48, 0.5f, 0.9f);
    ps.shape = Shape::Cone;
    ps.shapeAngle = 45.0f;
    ps.shapeRadius = 0.6f;
    ps.startSpeed = 2.5f;
    ps.startSpeedMax = 5.5f;
    ps.startSize = 0.14f;
    ps.startSizeMax = 0.32f;
    ps.startColor = {1.0f, 1.0f, 1.0f, 0.95f};
    ps.startColorMax = {0.72f, 0.88f, 1.0f, 0.85f};
    ps.startRotationMax = 360.0f;
    ps.gravity = 1.1f;
    ps.endSize = 1.6f;
    ps.endAlpha = 0.0f;
}

// Sand kicked up where a swimmer lands on the island.
static void mBuildPAR_GroundHoleHit(eng::GameObject& root) {
    auto& ps = mBurst(root, 28, 0.5f, 0.85f);
    ps.shape = Shape::Hemisphere;
    ps.shapeRadius = 0.25f;
    ps.startSpeed = 1.5f;
    ps.startSpeedMax = 3.2f;
    ps.startSize = 0.1f;
    ps.startSizeMax = 0.2f;
    ps.startColor = {0.96f, 0.86f, 0.6f, 1.0f};
    ps.startColorMax = {0.82f, 0.68f, 0.45f, 1.0f};
    ps.gravity = 1.2f;
    ps.endAlpha = 0.0f;
}

// Confetti over the island when the level is won.
static void mBuildPAR_ConfettiCelebration(eng::GameObject& root) {
    auto& ps = mBurst(root, 160, 2.5f, 3.5f);
    ps.shape = Shape::Cone;
    ps.shapeAngle = 40.0f;
    ps.shapeRadius = 1.0f;
    ps.startSpeed = 6.0f;
    ps.startSpeedMax = 10.0f;
    ps.startSize = 0.12f;
    ps.startSizeMax = 0.2f;
    ps.startColor = {1.0f, 0.2f, 0.3f, 1.0f};
    ps.startColorMax = {0.2f, 0.6f, 1.0f, 1.0f};
    ps.startRotationMax = 360.0f;
    ps.spinMax = 540.0f;
    ps.gravity = 0.35f;
    ps.drag = 0.6f;
    ps.endAlpha = 0.2f;
}

// Spray and splinters when the skier smashes into a hazard.
static void mBuildPAR_PlayerHit(eng::GameObject& root) {
    auto& ps = mBurst(root, 24, 0.35f, 0.6f);
    ps.shape = Shape::Sphere;
    ps.shapeRadius = 0.3f;
    ps.startSpeed = 2.0f;
    ps.startSpeedMax = 4.0f;
    ps.startSize = 0.1f;
    ps.startSizeMax = 0.22f;
    ps.startColor = {1.0f, 1.0f, 1.0f, 1.0f};
    ps.startColorMax = {1.0f, 0.6f, 0.2f, 1.0f};
    ps.gravity = 0.8f;
    ps.endSize = 0.4f;
    ps.endAlpha = 0.0f;
}

// Glitter drawn into the collector when a gem is picked up.
static void mBuildPAR_CollectGem(eng::GameObject& root) {
    auto& ps = mBurst(root, 30, 0.4f, 0.7f);
    ps.shape = Shape::Sphere;
    ps.shapeRadius = 0.35f;
    ps.startSpeed = 1.0f;
    ps.startSpeedMax = 2.5f;
    ps.startSize = 0.08f;
    ps.startSizeMax = 0.16f;
    ps.startColor = {0.55f, 1.0f, 0.95f, 1.0f};
    ps.startColorMax = {0.3f, 0.7f, 1.0f, 1.0f};
    ps.drag = 2.0f;
    ps.endSize = 0.2f;
    ps.endAlpha = 0.0f;
    ps.additive = true;
}

// A soft ring of sparkles where a gem appears.
static void mBuildPAR_SpawnGem(eng::GameObject& root) {
    auto& ps = mBurst(root, 20, 0.5f, 0.8f);
    ps.shape = Shape::Hemisphere;
    ps.shapeRadius = 0.5f;
    ps.startSpeed = 0.3f;
    ps.startSpeedMax = 0.9f;
    ps.startSize = 0.1f;
    ps.startSizeMax = 0.18f;
    ps.startColor = {1.0f, 1.0f, 1.0f, 0.9f};
    ps.startColorMax = {0.6f, 0.9f, 1.0f, 0.9f};
    ps.gravity = -0.15f; // drifts upwards
    ps.endSize = 1.8f;
    ps.endAlpha = 0.0f;
    ps.additive = true;
}

// Shards of a gem that bursts.
static void mBuildPAR_ExplodeGem(eng::GameObject& root) {
    auto& ps = mBurst(root, 40, 0.5f, 0.9f);
    ps.shape = Shape::Sphere;
    ps.shapeRadius = 0.2f;
    ps.startSpeed = 3.0f;
    ps.startSpeedMax = 6.0f;
    ps.startSize = 0.08f;
    ps.startSizeMax = 0.18f;
    ps.startColor = {0.35f, 0.95f, 1.0f, 1.0f};
    ps.startColorMax = {0.75f, 0.4f, 1.0f, 1.0f};
    ps.startRotationMax = 360.0f;
    ps.spinMax = 720.0f;
    ps.gravity = 1.0f;
    ps.endAlpha = 0.0f;
}

// Splinters and dark spray when a hazard is broken.
static void mBuildPAR_EnemyHit(eng::GameObject& root) {
    auto& ps = mBurst(root, 32, 0.45f, 0.8f);
    ps.shape = Shape::Hemisphere;
    ps.shapeRadius = 0.4f;
    ps.startSpeed = 2.5f;
    ps.startSpeedMax = 5.0f;
    ps.startSize = 0.1f;
    ps.startSizeMax = 0.24f;
    ps.startColor = {0.45f, 0.42f, 0.4f, 1.0f};
    ps.startColorMax = {0.75f, 0.55f, 0.35f, 1.0f};
    ps.startRotationMax = 360.0f;
    ps.spinMax = 360.0f;
    ps.gravity = 1.4f;
    ps.endAlpha = 0.0f;
}

// A small white puff where something thrown lands.
static void mBuildPAR_ProjectileHit(eng::GameObject& root) {
    auto& ps = mBurst(root, 16, 0.25f, 0.45f);
    ps.shape = Shape::Sphere;
    ps.shapeRadius = 0.1f;
    ps.startSpeed = 1.5f;
    ps.startSpeedMax = 3.0f;
    ps.startSize = 0.12f;
    ps.startSizeMax = 0.2f;
    ps.startColor = {1.0f, 1.0f, 1.0f, 1.0f};
    ps.startColorMax = {0.85f, 0.93f, 1.0f, 1.0f};
    ps.drag = 3.0f;
    ps.endSize = 2.0f;
    ps.endAlpha = 0.0f;
}

// Golden sparks over a reward that is collected in the menus.
static void mBuildPAR_MenuRewardCollect(eng::GameObject& root) {
    auto& ps = mBurst(root, 48, 0.6f, 1.0f);
    ps.shape = Shape::Cone;
    ps.shapeAngle = 35.0f;
    ps.shapeRadius = 0.3f;
    ps.startSpeed = 3.0f;
    ps.startSpeedMax = 5.5f;
    ps.startSize = 0.1f;
    ps.startSizeMax = 0.2f;
    ps.startColor = {1.0f, 0.9f, 0.3f, 1.0f};
    ps.startColorMax = {1.0f, 0.6f, 0.1f, 1.0f};
    ps.gravity = 0.8f;
    ps.endAlpha = 0.0f;
    ps.additive = true;
}

// Gold coins flipping away when a coin is picked up.
static void mBuildPAR_CollectCoin(eng::GameObject& root) {
    auto& ps = mBurst(root, 12, 0.5f, 0.75f);
    ps.shape = Shape::Cone;
    ps.shapeAngle = 25.0f;
    ps.shapeRadius = 0.15f;
    ps.startSpeed = 2.5f;
    ps.startSpeedMax = 4.0f;
    ps.startSize = 0.16f;
    ps.startSizeMax = 0.22f;
    ps.startColor = {1.0f, 0.84f, 0.2f, 1.0f};
    ps.startColorMax = {0.95f, 0.7f, 0.1f, 1.0f};
    ps.startRotationMax = 360.0f;
    ps.spinMax = 900.0f;
    ps.gravity = 1.2f;
    ps.endAlpha = 0.3f;
}

// Fireworks of stars over the skier when a level is won.
static void mBuildPAR_PlayerWin(eng::GameObject& root) {
    auto& ps = mBurst(root, 90, 1.0f, 1.6f);
    ps.bursts = {{0.0f, 45}, {0.35f, 45}};
    ps.duration = 0.5f;
    ps.shape = Shape::Sphere;
    ps.shapeRadius = 0.3f;
    ps.startSpeed = 4.0f;
    ps.startSpeedMax = 7.0f;
    ps.startSize = 0.14f;
    ps.startSizeMax = 0.26f;
    ps.startColor = {1.0f, 0.95f, 0.4f, 1.0f};
    ps.startColorMax = {1.0f, 0.4f, 0.7f, 1.0f};
    ps.gravity = 0.5f;
    ps.drag = 1.0f;
    ps.endAlpha = 0.0f;
    ps.additive = true;
}

// A flickering aura that runs until it is told to die out.
static void mBuildPAR_Fever(eng::GameObject& root) {
    auto& ps = mBurst(root, 0, 0.5f, 0.8f);
    root.getComponent<clAutoDestructParticleSystem>()->particles.back().autoDestruct = false;
    ps.bursts.clear();
    ps.loop = true;
    ps.duration = 1.0f;
    ps.emissionRate = 60.0f;
    ps.shape = Shape::Sphere;
    ps.shapeRadius = 0.6f;
    ps.startSpeed = 0.4f;
    ps.startSpeedMax = 1.2f;
    ps.startSize = 0.18f;
    ps.startSizeMax = 0.34f;
    ps.startColor = {1.0f, 0.55f, 0.1f, 0.85f};
    ps.startColorMax = {1.0f, 0.2f, 0.1f, 0.85f};
    ps.gravity = -0.4f; // flames rise
    ps.endSize = 0.3f;
    ps.endAlpha = 0.0f;
    ps.additive = true;
}

void clContent::mParticles() {
    eng::Resources::registerTemplate("Particles/PAR_DiveSplash", &mBuildPAR_DiveSplash);
    eng::Resources::registerTemplate("Particles/PAR_HazardSplash", &mBuildPAR_HazardSplash);
    eng::Resources::registerTemplate("Particles/PAR_GroundHoleHit", &mBuildPAR_GroundHoleHit);
    eng::Resources::registerTemplate("Particles/PAR_ConfettiCelebration", &mBuildPAR_ConfettiCelebration);
    eng::Resources::registerTemplate("Particles/PAR_PlayerHit", &mBuildPAR_PlayerHit);
    eng::Resources::registerTemplate("Particles/PAR_CollectGem", &mBuildPAR_CollectGem);
    eng::Resources::registerTemplate("Particles/PAR_SpawnGem", &mBuildPAR_SpawnGem);
    eng::Resources::registerTemplate("Particles/PAR_ExplodeGem", &mBuildPAR_ExplodeGem);
    eng::Resources::registerTemplate("Particles/PAR_EnemyHit", &mBuildPAR_EnemyHit);
    eng::Resources::registerTemplate("Particles/PAR_ProjectileHit", &mBuildPAR_ProjectileHit);
    eng::Resources::registerTemplate("Particles/PAR_MenuRewardCollect", &mBuildPAR_MenuRewardCollect);
    eng::Resources::registerTemplate("Particles/PAR_CollectCoin", &mBuildPAR_CollectCoin);
    eng::Resources::registerTemplate("Particles/PAR_PlayerWin", &mBuildPAR_PlayerWin);
    eng::Resources::registerTemplate("Particles/PAR_Fever", &mBuildPAR_Fever);
}
