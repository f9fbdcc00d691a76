#pragma once
// Removes a particle effect once every system in it has finished, and lets a looping effect
// die out on request.
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"

// One particle system of an effect and when it will be done.
struct clParticleData {
    eng::Ref<eng::ParticleSystem> particleSystem;
    bool autoDestruct = true;
    float lifeTime = 0.0f;
    float deathTagTimeStamp = 0.0f;
    bool taggedForDestruction = false;
    bool forceTimeToLive = false;
    bool isDead = false;
    float estimatedAutoDestructLifeTime = 0.0f;

    void Init();
    // True while the system lives.
    bool Process();
    void KillLoop();
    void KillLoop(float timeToLive);

private:
    float mEstimatedEnd() const;
};

class clAutoDestructParticleSystem : public eng::Component {
public:
    bool autoDestruct = true;
    bool overrideLayer = false;
    std::string sortingLayerName;
    std::vector<clParticleData> particles;

    void awake() override;
    void lateUpdate() override;
    void KillLoop();
    void KillLoop(float timeToLive);
};
