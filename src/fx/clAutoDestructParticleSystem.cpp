/*
 * Watches the particle systems of an effect and destroys the effect's object once none of them
 * lives. awake gives each entry an estimated end; lateUpdate then asks each entry in every frame
 * whether it still lives. The KillLoop calls stop the looping and set a new end, which the same
 * check picks up. The times are seconds of game time.
 */
#include "fx/clAutoDestructParticleSystem.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/log.h"

namespace {
float mNow() {
    return static_cast<float>(eng::time().time);
}
} // namespace

// Takes the longest case, as if the system started now: duration 2, lifetimes 1 to 1.5 and delay
// 0.5 give now + 4. The callers check first that the system exists.
float clParticleData::mEstimatedEnd() const {
    const eng::ParticleSystem* ps = particleSystem.get();
    const float lifetime = std::max(ps->startLifetime, ps->startLifetimeMax);
    return mNow() + ps->duration + lifetime + ps->startDelay;
}

void clParticleData::Init() {
    taggedForDestruction = false;
    forceTimeToLive = false;
    isDead = false;
    if (!particleSystem) {
        // An entry without a system counts as finished, so it does not hold up the others.
        isDead = true;
        eng::logLine("Warning: No Particle System Attached! System Disabled.");
        return;
    }
    estimatedAutoDestructLifeTime = mEstimatedEnd();
}

bool clParticleData::Process() {
    if (isDead) return false;
    eng::ParticleSystem* ps = particleSystem.get();
    if (!ps) {
        isDead = true;
        return false;
    }
    const float now = mNow();
    bool dies = false;
    // A forced time to live wins over the estimate. The loop flag is not looked at here, so a
    // looping system that should last needs autoDestruct off until KillLoop turns it on.
    if (forceTimeToLive)
        dies = now >= deathTagTimeStamp + lifeTime;
    else if (autoDestruct)
        dies = estimatedAutoDestructLifeTime < now;
    if (!dies) return true;
    isDead = true;
    ps->emissionRate = 0.0f;
    ps->stopEmitting();
    return false;
}

void clParticleData::KillLoop() {
    eng::ParticleSystem* ps = particleSystem.get();
    // The first request stands: once tagged, a later call of either KillLoop changes nothing.
    if (taggedForDestruction || !ps) return;
    taggedForDestruction = true;
    ps->loop = false;
    ps->emissionRate = 0.0f;
    estimatedAutoDestructLifeTime = mEstimatedEnd();
    autoDestruct = true;
}

void clParticleData::KillLoop(float timeToLive) {
    eng::ParticleSystem* ps = particleSystem.get();
    if (taggedForDestruction || !ps) return;
    taggedForDestruction = true;
    lifeTime = timeToLive;
    deathTagTimeStamp = mNow();
    forceTimeToLive = true;
    ps->loop = false;
    ps->emissionRate = 0.0f;
    autoDestruct = true;
}

void clAutoDestructParticleSystem::awake() {
    for (clParticleData& p : particles) {
        p.Init();
        if (overrideLayer)
            if (eng::ParticleSystem* ps = p.particleSystem.get()) ps->sortingLayerName = sortingLayerName;
    }
}

void clAutoDestructParticleSystem::lateUpdate() {
    // Stays false for an empty list, which then counts as finished.
    bool alive = false;
    // Process stands left of the || so that it runs for each entry; the other way round, the first
    // living one would keep the rest from being stopped.
    for (clParticleData& p : particles)
        alive = p.Process() || alive;
    if (!alive && autoDestruct) eng::destroy(&gameObject());
}

void clAutoDestructParticleSystem::KillLoop() {
    for (clParticleData& p : particles)
        p.KillLoop();
}

void clAutoDestructParticleSystem::KillLoop(float timeToLive) {
    for (clParticleData& p : particles)
        p.KillLoop(timeToLive);
}
