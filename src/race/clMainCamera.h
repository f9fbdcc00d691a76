#pragma once
// The race camera on the scene's main camera: a fixed pose behind the menus, a glide behind
// and above the skier during the run, a slow turn towards the last swimmer flying to the
// island, and a short shake when the skier breaks a hazard. It moves after every per-frame
// update so it sees where the skier ended up this frame.
#include <cstdint>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "shared/clGenericHolder.h"

namespace eng {
class Camera;
}

class clMainCamera : public eng::Component {
public:
    enum class enPrgCtrl : std::int32_t { Null = 0, Idle = 1, Move = 2, Goal = 3 };

    struct stShake {
        bool pEnabled = false;
        std::int32_t pType = 0; // 1 position only, 2 position and rotation
        float pDelay = 0;
        float pDecay = 0;
        float pIntensity = 0;
        eng::Vec3 pOriginalPos{0, 0, 0};
        eng::Quat pOriginalRot{1, 0, 0, 0};
    };
    struct stViewSize {
        float pWidth = 0;
        float pHeight = 0;
        void mSetCurrent(float aOrthographicSize, float aAspectRatio) {
            pHeight = 2.0f * aOrthographicSize;
            pWidth = 2.0f * aOrthographicSize * aAspectRatio;
        }
    };
    struct stAperture {
        float pFront = 0, pBack = 0, pTop = 0, pBottom = 0;
    };

    const eng::Vec3 cDEFAULT_TARGET_POSITION{0, 6, -10.2f};
    const eng::Vec3 cDEFAULT_TARGET_ROTATION{35, 0, 0};
    const eng::Vec3 cDEFAULT_MAIN_MENU_POSITION{0, 1.9f, -10};
    const eng::Vec3 cDEFAULT_MAIN_MENU_ROTATION{0, 0, 0};
    static constexpr float cMOVE_SPEED_RACE = 4.0f;

    enPrgCtrl pPrgCtrl = enPrgCtrl::Null;
    bool pEnabled = false;
    clTransformRef pTransform;
    stShake pShake;
    eng::Vec3 pOffset{0, 0, 0};
    float pPlayerPosY = 0;
    float pSpeedTime = 0;
    stViewSize pViewSize;
    eng::Ref<eng::Camera> pCamera;
    float pAR = 0;
    eng::Ref<eng::GameObject> pPlayerLookAt;
    eng::Ref<eng::GameObject> pPlayerPosition;
    eng::Ref<eng::GameObject> pGoalPosition; // the swimmer watched at the goal

    void awake() override;
    void start() override;
    void lateUpdate() override;

    void mAssignObjects(eng::GameObject* aLookAt, eng::GameObject* aPosition);
    void mSetCtrlToMove() { pPrgCtrl = enPrgCtrl::Move; }
    void mSetCtrlToIdle() { pPrgCtrl = enPrgCtrl::Idle; }
    void mResetToGame() { pPrgCtrl = enPrgCtrl::Idle; }
    void mSetCtrlToGoal() { pPrgCtrl = enPrgCtrl::Goal; }
    void mResetToMenu();
    void mSetShake(std::int32_t aType, float aIntensity, float aDecay, float aDelay);
    void mSetShake(std::int32_t aType, float aDelay) { mSetShake(aType, 0.3f, 0.02f, aDelay); }
    void mAssignSwimmer(eng::GameObject* aPosition) { pGoalPosition = eng::Ref<eng::GameObject>(aPosition); }
    void mShakeReset() { pShake = stShake{}; }

    static const char* mName(enPrgCtrl aValue);
    // At the goal the skier's feet stay this many degrees inside the picture, and its arms
    // (this many metres to either side) stay in it too.
    static constexpr float cGOAL_SKIER_MARGIN = 4.0f;
    static constexpr float cGOAL_SKIER_HALF_WIDTH = 1.0f;
    // ... but it never looks down more steeply than this.
    static constexpr float cGOAL_STEEPEST = 60.0f;

private:
    void mMoveRace();
    void mMoveGoal();
    void mKeepSkierInView();
    void mShakeStep();
};
