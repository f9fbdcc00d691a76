// The course's particle effects. Each is a one-shot burst that removes itself when done.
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
ENG_TEMPLATE("Particles/PAR_DiveSplash") {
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

// Sand kicked up where a swimmer lands on the island.
ENG_TEMPLATE("Particles/PAR_GroundHoleHit") {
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
ENG_TEMPLATE("Particles/PAR_ConfettiCelebration") {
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
ENG_TEMPLATE("Particles/PAR_PlayerHit") {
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
