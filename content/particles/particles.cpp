// The course's particle effects. Each is a one-shot burst that removes itself when done.
#include <string>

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

// How a burst looks: what it sets of its particle system, the others keeping the system's defaults.
struct stPreset {
    const char* pName; // under "Particles/"
    int pCount;
    float pLife, pLifeMax;
    Shape pShape = Shape::Cone;
    float pShapeAngle = 25.0f;
    float pShapeRadius = 1.0f;
    float pStartSpeed = 5.0f;
    float pStartSpeedMax = -1;
    float pStartSize = 1.0f;
    float pStartSizeMax = -1;
    eng::Color pStartColor = {1, 1, 1, 1};
    eng::Color pStartColorMax = {-1, -1, -1, -1};
    float pStartRotationMax = 0;
    float pSpinMax = 0;
    float pGravity = 0;
    float pDrag = 0;
    float pEndSize = 1.0f;
    float pEndAlpha = 1.0f;
    bool pAdditive = false;
    // What it does beyond the one burst, if anything.
    void (*pThen)(eng::GameObject& aRoot, eng::ParticleSystem& aSystem) = nullptr;
};

void mPlayerWinMore(eng::GameObject&, eng::ParticleSystem& aSystem) {
    aSystem.bursts = {{0.0f, 45}, {0.35f, 45}};
    aSystem.duration = 0.5f;
}

void mFeverMore(eng::GameObject& aRoot, eng::ParticleSystem& aSystem) {
    aRoot.getComponent<clAutoDestructParticleSystem>()->particles.back().autoDestruct = false;
    aSystem.bursts.clear();
    aSystem.loop = true;
    aSystem.duration = 1.0f;
    aSystem.emissionRate = 60.0f;
}

constexpr stPreset cPRESETS[] = {
    // White water thrown up where a swimmer dives.
    {.pName = "PAR_DiveSplash",
     .pCount = 36,
     .pLife = 0.6f,
     .pLifeMax = 0.95f,
     .pShape = Shape::Cone,
     .pShapeAngle = 30.0f,
     .pShapeRadius = 0.2f,
     .pStartSpeed = 2.5f,
     .pStartSpeedMax = 4.5f,
     .pStartSize = 0.12f,
     .pStartSizeMax = 0.24f,
     .pStartColor = {1.0f, 1.0f, 1.0f, 0.95f},
     .pStartColorMax = {0.7f, 0.88f, 1.0f, 0.9f},
     .pGravity = 1.0f,
     .pEndSize = 0.5f,
     .pEndAlpha = 0.0f},
    // A burst of white water where a hazard breaks apart: a column of drops and a ring of spray.
    {.pName = "PAR_HazardSplash",
     .pCount = 48,
     .pLife = 0.5f,
     .pLifeMax = 0.9f,
     .pShape = Shape::Cone,
     .pShapeAngle = 45.0f,
     .pShapeRadius = 0.6f,
     .pStartSpeed = 2.5f,
     .pStartSpeedMax = 5.5f,
     .pStartSize = 0.14f,
     .pStartSizeMax = 0.32f,
     .pStartColor = {1.0f, 1.0f, 1.0f, 0.95f},
     .pStartColorMax = {0.72f, 0.88f, 1.0f, 0.85f},
     .pStartRotationMax = 360.0f,
     .pGravity = 1.1f,
     .pEndSize = 1.6f,
     .pEndAlpha = 0.0f},
    // Sand kicked up where a swimmer lands on the island.
    {.pName = "PAR_GroundHoleHit",
     .pCount = 28,
     .pLife = 0.5f,
     .pLifeMax = 0.85f,
     .pShape = Shape::Hemisphere,
     .pShapeRadius = 0.25f,
     .pStartSpeed = 1.5f,
     .pStartSpeedMax = 3.2f,
     .pStartSize = 0.1f,
     .pStartSizeMax = 0.2f,
     .pStartColor = {0.96f, 0.86f, 0.6f, 1.0f},
     .pStartColorMax = {0.82f, 0.68f, 0.45f, 1.0f},
     .pGravity = 1.2f,
     .pEndAlpha = 0.0f},
    // Confetti over the island when the level is won.
    {.pName = "PAR_ConfettiCelebration",
     .pCount = 160,
     .pLife = 2.5f,
     .pLifeMax = 3.5f,
     .pShape = Shape::Cone,
     .pShapeAngle = 40.0f,
     .pShapeRadius = 1.0f,
     .pStartSpeed = 6.0f,
     .pStartSpeedMax = 10.0f,
     .pStartSize = 0.12f,
     .pStartSizeMax = 0.2f,
     .pStartColor = {1.0f, 0.2f, 0.3f, 1.0f},
     .pStartColorMax = {0.2f, 0.6f, 1.0f, 1.0f},
     .pStartRotationMax = 360.0f,
     .pSpinMax = 540.0f,
     .pGravity = 0.35f,
     .pDrag = 0.6f,
     .pEndAlpha = 0.2f},
    // Spray and splinters when the skier smashes into a hazard.
    {.pName = "PAR_PlayerHit",
     .pCount = 24,
     .pLife = 0.35f,
     .pLifeMax = 0.6f,
     .pShape = Shape::Sphere,
     .pShapeRadius = 0.3f,
     .pStartSpeed = 2.0f,
     .pStartSpeedMax = 4.0f,
     .pStartSize = 0.1f,
     .pStartSizeMax = 0.22f,
     .pStartColor = {1.0f, 1.0f, 1.0f, 1.0f},
     .pStartColorMax = {1.0f, 0.6f, 0.2f, 1.0f},
     .pGravity = 0.8f,
     .pEndSize = 0.4f,
     .pEndAlpha = 0.0f},
    // Glitter drawn into the collector when a gem is picked up.
    {.pName = "PAR_CollectGem",
     .pCount = 30,
     .pLife = 0.4f,
     .pLifeMax = 0.7f,
     .pShape = Shape::Sphere,
     .pShapeRadius = 0.35f,
     .pStartSpeed = 1.0f,
     .pStartSpeedMax = 2.5f,
     .pStartSize = 0.08f,
     .pStartSizeMax = 0.16f,
     .pStartColor = {0.55f, 1.0f, 0.95f, 1.0f},
     .pStartColorMax = {0.3f, 0.7f, 1.0f, 1.0f},
     .pDrag = 2.0f,
     .pEndSize = 0.2f,
     .pEndAlpha = 0.0f,
     .pAdditive = true},
    // A soft ring of sparkles where a gem appears.
    // drifts upwards
    {.pName = "PAR_SpawnGem",
     .pCount = 20,
     .pLife = 0.5f,
     .pLifeMax = 0.8f,
     .pShape = Shape::Hemisphere,
     .pShapeRadius = 0.5f,
     .pStartSpeed = 0.3f,
     .pStartSpeedMax = 0.9f,
     .pStartSize = 0.1f,
     .pStartSizeMax = 0.18f,
     .pStartColor = {1.0f, 1.0f, 1.0f, 0.9f},
     .pStartColorMax = {0.6f, 0.9f, 1.0f, 0.9f},
     .pGravity = -0.15f,
     .pEndSize = 1.8f,
     .pEndAlpha = 0.0f,
     .pAdditive = true},
    // Shards of a gem that bursts.
    {.pName = "PAR_ExplodeGem",
     .pCount = 40,
     .pLife = 0.5f,
     .pLifeMax = 0.9f,
     .pShape = Shape::Sphere,
     .pShapeRadius = 0.2f,
     .pStartSpeed = 3.0f,
     .pStartSpeedMax = 6.0f,
     .pStartSize = 0.08f,
     .pStartSizeMax = 0.18f,
     .pStartColor = {0.35f, 0.95f, 1.0f, 1.0f},
     .pStartColorMax = {0.75f, 0.4f, 1.0f, 1.0f},
     .pStartRotationMax = 360.0f,
     .pSpinMax = 720.0f,
     .pGravity = 1.0f,
     .pEndAlpha = 0.0f},
    // Splinters and dark spray when a hazard is broken.
    {.pName = "PAR_EnemyHit",
     .pCount = 32,
     .pLife = 0.45f,
     .pLifeMax = 0.8f,
     .pShape = Shape::Hemisphere,
     .pShapeRadius = 0.4f,
     .pStartSpeed = 2.5f,
     .pStartSpeedMax = 5.0f,
     .pStartSize = 0.1f,
     .pStartSizeMax = 0.24f,
     .pStartColor = {0.45f, 0.42f, 0.4f, 1.0f},
     .pStartColorMax = {0.75f, 0.55f, 0.35f, 1.0f},
     .pStartRotationMax = 360.0f,
     .pSpinMax = 360.0f,
     .pGravity = 1.4f,
     .pEndAlpha = 0.0f},
    // A small white puff where something thrown lands.
    {.pName = "PAR_ProjectileHit",
     .pCount = 16,
     .pLife = 0.25f,
     .pLifeMax = 0.45f,
     .pShape = Shape::Sphere,
     .pShapeRadius = 0.1f,
     .pStartSpeed = 1.5f,
     .pStartSpeedMax = 3.0f,
     .pStartSize = 0.12f,
     .pStartSizeMax = 0.2f,
     .pStartColor = {1.0f, 1.0f, 1.0f, 1.0f},
     .pStartColorMax = {0.85f, 0.93f, 1.0f, 1.0f},
     .pDrag = 3.0f,
     .pEndSize = 2.0f,
     .pEndAlpha = 0.0f},
    // Golden sparks over a reward that is collected in the menus.
    {.pName = "PAR_MenuRewardCollect",
     .pCount = 48,
     .pLife = 0.6f,
     .pLifeMax = 1.0f,
     .pShape = Shape::Cone,
     .pShapeAngle = 35.0f,
     .pShapeRadius = 0.3f,
     .pStartSpeed = 3.0f,
     .pStartSpeedMax = 5.5f,
     .pStartSize = 0.1f,
     .pStartSizeMax = 0.2f,
     .pStartColor = {1.0f, 0.9f, 0.3f, 1.0f},
     .pStartColorMax = {1.0f, 0.6f, 0.1f, 1.0f},
     .pGravity = 0.8f,
     .pEndAlpha = 0.0f,
     .pAdditive = true},
    // Gold coins flipping away when a coin is picked up.
    {.pName = "PAR_CollectCoin",
     .pCount = 12,
     .pLife = 0.5f,
     .pLifeMax = 0.75f,
     .pShape = Shape::Cone,
     .pShapeAngle = 25.0f,
     .pShapeRadius = 0.15f,
     .pStartSpeed = 2.5f,
     .pStartSpeedMax = 4.0f,
     .pStartSize = 0.16f,
     .pStartSizeMax = 0.22f,
     .pStartColor = {1.0f, 0.84f, 0.2f, 1.0f},
     .pStartColorMax = {0.95f, 0.7f, 0.1f, 1.0f},
     .pStartRotationMax = 360.0f,
     .pSpinMax = 900.0f,
     .pGravity = 1.2f,
     .pEndAlpha = 0.3f},
    // Fireworks of stars over the skier when a level is won.
    {.pName = "PAR_PlayerWin",
     .pCount = 90,
     .pLife = 1.0f,
     .pLifeMax = 1.6f,
     .pShape = Shape::Sphere,
     .pShapeRadius = 0.3f,
     .pStartSpeed = 4.0f,
     .pStartSpeedMax = 7.0f,
     .pStartSize = 0.14f,
     .pStartSizeMax = 0.26f,
     .pStartColor = {1.0f, 0.95f, 0.4f, 1.0f},
     .pStartColorMax = {1.0f, 0.4f, 0.7f, 1.0f},
     .pGravity = 0.5f,
     .pDrag = 1.0f,
     .pEndAlpha = 0.0f,
     .pAdditive = true,
     .pThen = &mPlayerWinMore},
    // A flickering aura that runs until it is told to die out.
    // flames rise
    {.pName = "PAR_Fever",
     .pCount = 0,
     .pLife = 0.5f,
     .pLifeMax = 0.8f,
     .pShape = Shape::Sphere,
     .pShapeRadius = 0.6f,
     .pStartSpeed = 0.4f,
     .pStartSpeedMax = 1.2f,
     .pStartSize = 0.18f,
     .pStartSizeMax = 0.34f,
     .pStartColor = {1.0f, 0.55f, 0.1f, 0.85f},
     .pStartColorMax = {1.0f, 0.2f, 0.1f, 0.85f},
     .pGravity = -0.4f,
     .pEndSize = 0.3f,
     .pEndAlpha = 0.0f,
     .pAdditive = true,
     .pThen = &mFeverMore},
};

void mBuild(eng::GameObject& aRoot, const stPreset& aPreset) {
    eng::ParticleSystem& ps = mBurst(aRoot, aPreset.pCount, aPreset.pLife, aPreset.pLifeMax);
    ps.shape = aPreset.pShape;
    ps.shapeAngle = aPreset.pShapeAngle;
    ps.shapeRadius = aPreset.pShapeRadius;
    ps.startSpeed = aPreset.pStartSpeed;
    ps.startSpeedMax = aPreset.pStartSpeedMax;
    ps.startSize = aPreset.pStartSize;
    ps.startSizeMax = aPreset.pStartSizeMax;
    ps.startColor = aPreset.pStartColor;
    ps.startColorMax = aPreset.pStartColorMax;
    ps.startRotationMax = aPreset.pStartRotationMax;
    ps.spinMax = aPreset.pSpinMax;
    ps.gravity = aPreset.pGravity;
    ps.drag = aPreset.pDrag;
    ps.endSize = aPreset.pEndSize;
    ps.endAlpha = aPreset.pEndAlpha;
    ps.additive = aPreset.pAdditive;
    if (aPreset.pThen) aPreset.pThen(aRoot, ps);
}

} // namespace

void clContent::mParticles() {
    for (const stPreset& preset : cPRESETS)
        eng::Resources::registerTemplate(std::string("Particles/") + preset.pName,
                                         [&preset](eng::GameObject& root) { mBuild(root, preset); });
}
