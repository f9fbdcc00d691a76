#pragma once
// The base of every level element: its identity, the start-value entry points the asset cache
// calls, local particle effects and the control vocabulary of the level file.
#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "shared/clGenericHolder.h"

class clMonoBase : public eng::Component {
public:
    enum class enBehavior : std::int32_t {
        Null = 0,
        A,
        B,
        C,
        D,
        E,
        F,
        G,
        H,
        I,
        J,
        K,
        L,
        M,
        N,
        O,
        P,
        Q,
        R,
        S,
        T,
        U,
        V,
        X, // there is no W: X follows V
        Y,
        Z
    };
    enum class enColors : std::int32_t { A = 0, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q };
    enum class enMoveType : std::int32_t { Null = 0, Linear, PingPong, Step, PingPongBounce, Strike };
    enum class enDirection : std::int32_t {
        Null = 0,
        CW,
        CCW,
        Forward,
        Backward,
        Up,
        Down,
        Left,
        Right,
        Idle
    };
    enum class enMorphCtrl : std::int32_t { Null = 0, Expand, Idle, Contract };
    enum class enMorphSide : std::int32_t { Null = 0, Up, Down, Left, Right };
    enum class enSpeedType : std::int32_t { Null = 0, Up, Down };
    enum class enModeCtrl : std::int32_t { Null = 0, Idle, Process };

    bool pEnabled = false;
    bool pWarmUp = false;
    std::int32_t pIndex = 0;
    clTransformRef pTransform;
    std::int32_t pID = 0;
    std::int32_t pType = 0;
    // Where local particle effects go; absent on most elements.
    clTransformRef pParticles;
    enBehavior pBehavior = enBehavior::Null;
    float pDelayRun = 0.0f;

    // Set once the title has faded out; the skier ignores contacts until then.
    static inline bool pWarmUpDone = false;

    // Start values. The elements of the game override only the full variant; the others leave
    // an element as it is (the asset cache still activates it).
    virtual void mDefaults(std::int32_t aType, std::int32_t aID);
    virtual void mDefaults(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition);
    virtual void mDefaults(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition,
                           const eng::Vec3& aRotation);
    virtual void mDefaults(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition,
                           const eng::Vec3& aRotation, enBehavior aBehavior, float aDelayRun);
    virtual void mReset() {}
    virtual void mTriggerEnter(eng::Component& aOther) { (void)aOther; }

    void awake() override;
    void onTriggerEnter(eng::Component& aOther) override { mTriggerEnter(aOther); }

    void mEnabled(bool aEnabled) { pEnabled = aEnabled; }

    // Places "Particles/PAR_" + aParticle: in the playfield's particle folder at a world pose, or
    // (aLocal) under pParticles at a local pose.
    void mFireParticle(const std::string& aParticle, const eng::Vec3& aPosition, const eng::Vec3& aRotation,
                       bool aLocal);
    void mFireParticle(const std::string& aParticle, const eng::Vec3& aPosition, bool aLocal);
    // Ends the local effects of that name (or all of them): at once, or by letting them die out.
    void mKillParticle(const std::string& aParticle, bool aImmediately);
    void mKillAllParticles(bool aImmediately);

    void mWarmUp();

protected:
    // The start values every element stores the same way: identity, behaviour, delay and world pose.
    void mPlace(std::int32_t aType, std::int32_t aID, const eng::Vec3& aPosition, const eng::Vec3& aRotation,
                enBehavior aBehavior, float aDelayRun);

private:
    void mFire(const std::string& aParticle, const eng::Vec3& aPosition, const eng::Vec3* aRotation,
               bool aLocal);
    static void mKill(eng::Transform& aChild, bool aImmediately);
};
