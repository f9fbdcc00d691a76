#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/render_component.h"
#include "engine/render/texture.h"

namespace eng {

// A burst or a stream of small quads (splashes, confetti, debris), simulated in the per-frame
// step with the engine's frame time, so it behaves the same headless and in a window.
//
// Timeline after play(): nothing for startDelay; then it emits for `duration` seconds (again and
// again when looping); each particle lives its start lifetime. A non-looping system is therefore
// finished startDelay + duration + the longest start lifetime after it started.
class ParticleSystem : public Renderer {
public:
    struct Burst {
        float time = 0; // seconds into the cycle
        int count = 10;
    };
    enum class Shape { Sphere, Hemisphere, Cone, Point };
    enum class Space { World, Local };

    struct Particle {
        Vec3 position, velocity;
        float age, lifetime, size, rotation, spin;
        Color color;
    };

    float duration = 5.0f;
    bool loop = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f, startLifetimeMax = -1; // a max above the min picks at random between
    float startSpeed = 5.0f, startSpeedMax = -1;
    float startSize = 1.0f, startSizeMax = -1;
    Color startColor{1, 1, 1, 1};
    Color startColorMax{-1, -1, -1, -1}; // when set (r >= 0): a random colour between the two
    float startRotationMax = 0;          // degrees, random in [0, max]
    float spinMax = 0;                   // degrees per second, random in [-max, max]
    float emissionRate = 10.0f;          // particles per second while emitting
    float emissionPerUnit = 0.0f;        // and per world unit the system travels while emitting (spray)
    std::vector<Burst> bursts;
    float gravity = 0.0f; // multiplies (0, -9.81, 0)
    float drag = 0.0f;    // velocity lost per second, as a fraction
    Shape shape = Shape::Cone;
    float shapeRadius = 1.0f;
    float shapeAngle = 25.0f; // cone half-angle, degrees
    Space simulationSpace = Space::World;
    int maxParticles = 1000;
    bool playOnAwake = true;
    float endSize = 1.0f;  // size multiplier at the end of a particle's life
    float endAlpha = 1.0f; // alpha multiplier at the end of a particle's life
    bool additive = false;
    std::shared_ptr<Texture> texture; // none: soft round dots
    std::uint32_t seed = 0;           // 0: one from the engine's particle counter

    void play();
    // Stops emitting; with `clearParticles` also removes the living ones.
    void stop(bool clearParticles = false);
    void stopEmitting() { stop(false); }
    void clear() { particles_.clear(); }
    void pause() { paused_ = true; }
    void emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const;
    bool isPaused() const { return paused_; }
    // Playing or with living particles.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds since play(), delay included.
    float time() const { return static_cast<float>(time_); }

    // Advances the simulation; update() calls it with the frame time.
    void simulate(float dt);

    Bounds bounds() const override;
    void awake() override;
    void update() override;

private:
    float rand01();
    float pick(float lo, float hi);
    void spawn(const Mat4& m, float age);
    void emitAlongTravel(const Mat4& m, float dt, bool emitting);

    std::vector<Particle> particles_;
    bool playing_ = false, paused_ = false, emittingStopped_ = false;
    double time_ = 0, nextEmit_ = 0;
    // Where the system was when it last emitted by distance, and the part of a particle owed.
    Vec3 travelFrom_{0, 0, 0};
    bool travelling_ = false;
    float travelOwed_ = 0;
    bool seeded_ = false;
    std::uint32_t rng_ = 1;
};

} // namespace eng
