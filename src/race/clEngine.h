#pragma once
// The run engine, one per run. When first enabled it builds the course of the current stage
// from the level definitions through the asset cache, so the course stands behind the main
// menu, then creates the boat, the skier and the rope under itself.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Camera;
}
class clControlBox;
class clPlayer;
class clBoat;
class clRopeLine;
class clInterface;

class clEngine : public eng::Component {
public:
    static constexpr float cMOVE_MULTIPLY_FACTOR = 22.0f;
    static constexpr float cMAXIMUM_ANGLE_ROTATION_RIGHT = 25.0f;
    static constexpr float cMAXIMUM_ANGLE_ROTATION_LEFT = -25.0f;
    static constexpr float cMAXIMUM_POSITION_SCREENVIEW_RIGHT = 2.0f;
    static constexpr float cMAXIMUM_POSITION_SCREENVIEW_LEFT = -2.0f;
    static constexpr float cLEVEL_BUILD_OFFSET_POSITION_Z = 50.0f;
    static constexpr const char* cPREFAB_SCENERY_PATH = "Game/Scenery";

    enum class enPrgCtrl : std::int32_t {
        Null = 0,
        Initiate = 1,
        Idle = 2,
        Start = 3,
        Process = 4,
        Goal = 5,
        Victory = 6,
        Defeat = 7
    };

    struct stTouch {
        float pTime = 0.0f;
        eng::Vec3 pPosition{0.0f, 0.0f, 0.0f};
        bool pDown = false;
        float pStartPosX = 0.0f;
        float pPreviousPosX = 0.0f;
        float pPlayerStartAngleY = 0.0f;
        float pPlayerPreviousAngleY = 0.0f;
    };
    struct stDistance {
        bool pEnabled = false;
        eng::Vec3 pSource{0.0f, 0.0f, 0.0f};
        eng::Vec3 pTarget{0.0f, 0.0f, 0.0f};
        float pMax = 0.0f;
    };

    bool pEnabled = false;
    enPrgCtrl pPrgCtrl = enPrgCtrl::Null;
    float pTime = 0.0f;
    float pDelay = 0.0f;
    stDistance pDistance;
    stTouch pTouch;
    eng::Ref<eng::Camera> pCamera;
    std::unique_ptr<clControlBox> pControlBox;
    eng::Ref<clPlayer> pPlayer;
    eng::Ref<clBoat> pBoat;
    eng::Ref<clRopeLine> pRopeLine;
    eng::Ref<clInterface> pInterface;
    float pPlayerPreviousPosX = 0.0f;
    float pAngleDiff = 0.0f;

    clEngine();
    ~clEngine() override;

    void awake() override;
    // Builds the course and the run's fixed objects.
    void start() override;

    // The run: waits, starts on Initiate, steers and measures progress, then reports the end.
    void update() override;

    // Places every element of the current stage's pattern, 50 units further down the course.
    void mCreateLevel();
    void mCreateBoat();
    void mCreatePlayer();
    void mCreateRope();
    void mCreateInterface();

    void mEnabled() { pPrgCtrl = enPrgCtrl::Initiate; }
    void mEventPlayerGoal();
    void mEventPlayerGameVictory(float aDelay);
    void mEventPlayerGameDefeat(float aDelay);
    void mFireParticle(const std::string& aParticle, const eng::Vec3& aPosition);

    static const char* mName(enPrgCtrl aValue);

private:
    void mInitiate();
    void mStart();
    void mControls();
    void mSetRopeEnds();
    void mCalculateDistance();
    void mWaitEnd(bool aVictory);
    // The template's object as a child of the engine, named; none (and aError logged) if missing.
    eng::GameObject* mCreateChild(const std::string& aPath, const char* aName, const char* aError);
};
