#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/context.h"
#include "engine/core/portable_math.h"

namespace eng {
namespace {
std::uint32_t g_seedCounter = 0x9e3779b9u;
}

// Particles use their own random stream so that effects never shift the game's random numbers.
float ParticleSystem::rand01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / 16777215.0f;
}

float ParticleSystem::pick(float lo, float hi) {
    return hi > lo ? lo + (hi - lo) * rand01() : lo;
}

void ParticleSystem::awake() {
    Renderer::awake();
    if (playOnAwake) play();
}

void ParticleSystem::play() {
    if (playing_ && !paused_) return;
    if (!playing_) {
        time_ = 0;
        nextEmit_ = 0;
        seeded_ = false;
        travelling_ = false;
    }
    playing_ = true;
    paused_ = false;
    emittingStopped_ = false;
}

void ParticleSystem::stop(bool clearParticles) {
    emittingStopped_ = true;
    playing_ = false;
    travelling_ = false;
    paused_ = false;
    if (clearParticles) particles_.clear();
}

bool ParticleSystem::isEmitting() const {
    if (!playing_ || emittingStopped_ || time_ < startDelay) return false;
    return loop || time_ < startDelay + duration;
}

void ParticleSystem::emit(int count) {
    Mat4 m = transform().localToWorld();
    for (int i = 0; i < count; ++i)
        spawn(m, 0);
}

void ParticleSystem::spawn(const Mat4& m, float age) {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    if (!seeded_) { // at the first particle, so that a seed set after play() still counts
        rng_ = seed ? seed : ((g_seedCounter += 0x6d2b79f5u) | 1u);
        seeded_ = true;
    }
    Particle p{};
    // Direction and start point by shape, in the system's own space (+y is "up" for cones).
    Vec3 dir(0, 1, 0), pos(0);
    float u = rand01() * 2 - 1, phi = rand01() * 6.2831853f;
    Vec3 sphereDir(std::sqrt(std::max(0.0f, 1 - u * u)) * pmath::cos(phi), u,
                   std::sqrt(std::max(0.0f, 1 - u * u)) * pmath::sin(phi));
    switch (shape) {
    case Shape::Sphere:
        dir = sphereDir;
        pos = dir * shapeRadius * pmath::cbrt(rand01());
        break;
    case Shape::Hemisphere:
        dir = Vec3(sphereDir.x, std::fabs(sphereDir.y), sphereDir.z);
        pos = dir * shapeRadius * pmath::cbrt(rand01());
        break;
    case Shape::Cone: {
        float r = std::sqrt(rand01()), a = rand01() * 6.2831853f;
        Vec3 ring(pmath::cos(a) * r, 0, pmath::sin(a) * r);
        pos = ring * shapeRadius;
        float spread = pmath::tan(clampf(shapeAngle, 0, 89) * kDeg2Rad);
        dir = glm::normalize(Vec3(0, 1, 0) + ring * spread);
        break;
    }
    case Shape::Point:
        dir = sphereDir;
        break;
    }
    float speed = pick(startSpeed, startSpeedMax);
    if (simulationSpace == Space::World) {
        p.position = Vec3(m * Vec4(pos, 1));
        p.velocity = glm::mat3(m) * dir * speed;
        float scale = glm::length(Vec3(m[0]));
        if (scale > 1e-6f) p.velocity /= scale; // speed in world units whatever the object's scale
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    p.lifetime = std::max(0.001f, pick(startLifetime, startLifetimeMax));
    p.size = pick(startSize, startSizeMax);
    p.rotation = rand01() * startRotationMax;
    p.spin = (rand01() * 2 - 1) * spinMax;
    p.color = startColor;
    if (startColorMax.r >= 0) {
        float t = rand01();
        p.color = lerp(startColor, startColorMax, t);
    }
    // Born part-way through the step: already moved on by its age.
    p.age = std::max(0.0f, age);
    if (p.age >= p.lifetime) return;
    p.position += p.velocity * p.age;
    particles_.push_back(p);
}

void ParticleSystem::update() {
    simulate(eng::time().deltaTime);
}

// Particles spread along the way the system came this step, each as old as the time since it
// passed there: spray stays where the water was cut, however fast its emitter moves.
void ParticleSystem::emitAlongTravel(const Mat4& m, float dt, bool emitting) {
    const Vec3 here(m[3]);
    const Vec3 from = travelling_ ? travelFrom_ : here;
    travelFrom_ = here;
    travelling_ = true;
    const float way = glm::distance(from, here);
    // A step that long is a jump (the object put back at a start), not a way travelled.
    constexpr float kJump = 10.0f;
    if (!emitting || way > kJump) {
        travelOwed_ = 0;
        return;
    }
    travelOwed_ += way * emissionPerUnit;
    const int count = static_cast<int>(travelOwed_);
    travelOwed_ -= static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float f = (static_cast<float>(i) + 0.5f) / static_cast<float>(count); // along this step's way
        Mat4 at = m;
        at[3] = Vec4(glm::mix(from, here, f), 1.0f);
        spawn(at, dt * (1.0f - f));
    }
}

void ParticleSystem::simulate(float dt) {
    if (paused_ || dt <= 0) return;
    // Age the living particles first so that a particle born this step lives its whole lifetime.
    Vec3 g(0, -9.81f * gravity, 0);
    float keep = std::max(0.0f, 1 - drag * dt);
    std::size_t w = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity = p.velocity * keep + g * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        particles_[w++] = p;
    }
    particles_.resize(w);
    if (!playing_) return;

    double before = time_;
    time_ += dt;
    if (emittingStopped_) return;
    if (time_ < startDelay) return;
    // This step covers the emission times [from, to), measured from the end of the delay.
    double from = std::max(0.0, before - startDelay), to = time_ - startDelay;
    if (!loop)
        to =
            std::min(to, static_cast<double>(duration)) - 1e-6; // the end of the duration is not a birth time
    double end = time_ - startDelay;                            // particles born at t are end - t old now
    Mat4 m = transform().localToWorld();
    if (emissionRate > 0) {
        double step = 1.0 / emissionRate;
        if (nextEmit_ < from) nextEmit_ = from;
        for (; nextEmit_ < to; nextEmit_ += step)
            spawn(m, static_cast<float>(end - nextEmit_));
    }
    if (emissionPerUnit > 0) emitAlongTravel(m, dt, from < to);
    if (duration > 0)
        for (const Burst& b : bursts) {
            // A burst fires at b.time in every cycle: at b.time + k * duration.
            auto k0 = static_cast<long>(std::ceil((from - b.time) / duration));
            auto k1 = static_cast<long>(std::ceil((to - b.time) / duration)) - 1;
            k0 = std::max(0L, k0);
            if (!loop) k1 = std::min(0L, k1);
            for (long k = k0; k <= k1; ++k)
                for (int i = 0; i < b.count; ++i)
                    spawn(m, static_cast<float>(end - (b.time + static_cast<double>(k) * duration)));
        }
    if (!loop && time_ - startDelay >= duration) playing_ = false; // alive while its particles live
}

Bounds ParticleSystem::bounds() const {
    Mat4 m = simulationSpace == Space::World ? Mat4(1.0f) : transform().localToWorld();
    if (particles_.empty()) return Bounds{transform().position(), Vec3(shapeRadius)};
    Bounds b{Vec3(m * Vec4(particles_[0].position, 1)), Vec3(0)};
    float size = 0;
    for (const auto& p : particles_) {
        encapsulate(b, Vec3(m * Vec4(p.position, 1)));
        size = std::max(size, p.size * std::max(1.0f, endSize));
    }
    expand(b, size);
    return b;
}

} // namespace eng
