// The run itself: the start, the steering from horizontal drags, the rope's ends, the course
// progress, and the end of the run after victory or defeat.
#include <cmath>
#include <string>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/portable_math.h"
#include "engine/core/trace.h"
#include "engine/render/camera.h"
#include "race/clBoat.h"
#include "race/clControlBox.h"
#include "race/clEngine.h"
#include "race/clInterface.h"
#include "race/clIsland.h"
#include "race/clMainCamera.h"
#include "race/clPlayer.h"
#include "race/clRaceTypes.h"
#include "race/clRopeLine.h"
#include "shared/clGameData.h"
#include "shared/clGameDefs.h"
#include "shared/clGameRefs.h"
#include "ui/framework/clNotificationCenter.h"
#include "ui/framework/clSoundCalls.h"
#include "util/clSceneTools.h"

namespace {

clEngine* mCurrent() {
    return clGameRefs::pEngine ? clGameRefs::pEngine->pScript.get() : nullptr;
}

const char* mEndName(clGameData::enGameEnd aValue) {
    switch (aValue) {
    case clGameData::enGameEnd::Victory:
        return "Victory";
    case clGameData::enGameEnd::Defeat:
        return "Defeat";
    default:
        return "Null";
    }
}

} // namespace

const char* clEngine::mName(enPrgCtrl aValue) {
    switch (aValue) {
    case enPrgCtrl::Initiate:
        return "Initiate";
    case enPrgCtrl::Idle:
        return "Idle";
    case enPrgCtrl::Start:
        return "Start";
    case enPrgCtrl::Process:
        return "Process";
    case enPrgCtrl::Goal:
        return "Goal";
    case enPrgCtrl::Victory:
        return "Victory";
    case enPrgCtrl::Defeat:
        return "Defeat";
    default:
        return "Null";
    }
}

// One state is handled per frame, so Initiate, Start and Process follow one another on successive
// frames, and Process lasts until one of the mEvent calls replaces it. Idle lays the rope once and
// drops to Null, where nothing happens until the state is set again, as mEnabled does.
void clEngine::update() {
    if (!pEnabled) return;
    switch (pPrgCtrl) {
    case enPrgCtrl::Idle:
        mSetRopeEnds();
        pPrgCtrl = enPrgCtrl::Null;
        break;
    case enPrgCtrl::Initiate:
        mInitiate();
        break;
    case enPrgCtrl::Start:
        mStart();
        break;
    case enPrgCtrl::Process:
        mControls();
        mSetRopeEnds();
        mCalculateDistance();
        break;
    case enPrgCtrl::Victory:
        mSetRopeEnds();
        mWaitEnd(true);
        break;
    case enPrgCtrl::Defeat:
        mSetRopeEnds();
        mWaitEnd(false);
        break;
    case enPrgCtrl::Goal:
        mSetRopeEnds();
        break;
    case enPrgCtrl::Null:
        break;
    }
}

// The display is made here, when play is asked for, and not with the course. pMax is the straight
// line from the skier's place at this moment to pTarget; later progress values are shares of it,
// so both points must be right before this runs.
void clEngine::mInitiate() {
    mCreateInterface();
    pDistance.pEnabled = true;
    pDistance.pSource = clGameData::pPlayer.pPosition;
    pDistance.pMax = eng::distance(pDistance.pSource, pDistance.pTarget);
    pPrgCtrl = enPrgCtrl::Start;
    pEnabled = true;
}

// Sets the control box, boat, skier and camera going in the same frame, skipping those that are
// missing. pRunning also lets clInterface move its gauge.
void clEngine::mStart() {
    if (pControlBox) pControlBox->mEnabled(true);
    if (clBoat* boat = pBoat.get()) {
        boat->pPrgCtrl = clBoat::enPrgCtrl::Move;
        boat->pEnabled = true;
    }
    if (clPlayer* player = pPlayer.get()) player->mEnabled(true);
    if (clGameRefs::pMainCamera)
        if (clMainCamera* cam = clGameRefs::pMainCamera->pScript.get()) cam->mSetCtrlToMove();
    clGameData::pGame.pRunning = true;
    pPrgCtrl = enPrgCtrl::Process;
}

void clEngine::mCreateInterface() {
    if (eng::GameObject* obj = mCreateChild("Game/Interface", clGameDefs::cPREFAB_INTERFACE_NAME,
                                            "ERROR: Interface Object not Found"))
        pInterface = eng::Ref<clInterface>(obj->getComponent<clInterface>());
}

// The rope between the two anchors; past the goal, when the skier has let go, the boat goes on
// dragging the bar on the water a few units behind its stern, rope and all.
void clEngine::mSetRopeEnds() {
    clBoat* boat = pBoat.get();
    clPlayer* player = pPlayer.get();
    if (player && boat && boat->pRopeAnchor) {
        const eng::Transform& at = *boat->pRopeAnchor;
        const eng::Vec3 ahead = boat->transform().forward();
        // Only the heading over the water counts. A boat pointing almost straight up or down has
        // next to none, and dividing by so small a length would be meaningless, so back falls to
        // -z.
        const float level = eng::pmath::hypot(ahead.x, ahead.z);
        const eng::Vec3 back = level > 1e-4f ? eng::Vec3(-ahead.x, 0, -ahead.z) / level : eng::Vec3(0, 0, -1);
        // With the anchor at (0, 1, 10) and the boat facing +z, the pull point is (0, 0.05, 7):
        // three units behind, at a height that does not depend on the boat.
        const eng::Vec3 behind = at.position() + back * 3.0f;
        player->pAnchor.pPull = eng::Vec3(behind.x, 0.05f, behind.z);
    }
    clRopeLine* rope = pRopeLine.get();
    if (!rope) return;
    if (boat && boat->pRopeAnchor) rope->mSetBoatPosition(boat->pRopeAnchor->position());
    if (player && player->pRopeAnchor) rope->mSetPlayerPosition(player->pRopeAnchor->position());
}

// Progress is the share of the starting distance already covered: with pMax 200 and 50 left, p is
// 0.75. A lower value is not stored, so a skier swerving away keeps the best so far, and being
// further off than at the start is ignored.
void clEngine::mCalculateDistance() {
    if (!pDistance.pEnabled) return;
    pDistance.pSource = clGameData::pPlayer.pPosition;
    const float d = eng::distance(pDistance.pSource, pDistance.pTarget);
    // A course without a goal marker has nothing to measure against.
    if (pDistance.pMax <= 0 || d > pDistance.pMax) return;
    const float p = (pDistance.pMax - d) * 100.0f / pDistance.pMax * 0.01f;
    if (clGameData::pStage.pProgress < p) clGameData::pStage.pProgress = p;
}

// Steers by how far the finger has moved since the press, not by where it is: that distance in
// world units, times 22, is added to the heading held at the press. A drag of 0.5 from heading 0
// gives 11 degrees.
void clEngine::mControls() {
    clPlayer* player = pPlayer.get();
    if (!pControlBox || !pControlBox->pEnabled || !player) return;
    if (pControlBox->mIsControlPress(clControlBox::enControlButton::RegionDown, pTouch.pPosition)) {
        // Held at 0 while pressed, so the swing back to straight ahead starts from its beginning
        // on release.
        pTouch.pTime = 0;
        eng::Camera* cam = pCamera.get();
        if (!cam) return;
        const float x =
            cam->screenToWorldPoint({pTouch.pPosition.x, pTouch.pPosition.y, cam->nearClipPlane}).x;
        // The first pressed frame only records the starting point. The heading is read from the
        // skier, so a press during the swing back carries on from the present angle.
        if (!pTouch.pDown) {
            pTouch.pDown = true;
            pTouch.pStartPosX = x;
            pTouch.pPreviousPosX = x;
            pTouch.pPlayerStartAngleY = player->pAngles.pReal.y;
            pPlayerPreviousPosX = clGameData::pPlayer.pPosition.x;
            pAngleDiff = 0;
            return;
        }
        const float delta = (x - pTouch.pStartPosX) * cMOVE_MULTIPLY_FACTOR;
        float angle = pTouch.pPlayerStartAngleY + delta - pAngleDiff;
        const float px = clGameData::pPlayer.pPosition.x;
        // Near an edge, moving towards it, the heading allowed that way shrinks to nothing.
        float right = cMAXIMUM_ANGLE_ROTATION_RIGHT;
        // At 1.45 the full 25 degrees remain, at 1.725 half of them, at 2 none. Moving back
        // towards the middle lifts this limit at once.
        if (px > 0 && px >= 1.45f && px >= pPlayerPreviousPosX)
            right = eng::smoothStep(0, cMAXIMUM_ANGLE_ROTATION_RIGHT, (2.0f - px) / 0.55f);
        // The part of the drag beyond the limit goes into pAngleDiff, so turning back answers at
        // once instead of first unwinding it. A drag worth 33 degrees is cut to 25 with 8 stored;
        // easing it to 31 then gives 23.
        if (angle >= right) {
            pAngleDiff = delta + pTouch.pPlayerStartAngleY - right;
            angle = right;
        }
        float left = cMAXIMUM_ANGLE_ROTATION_LEFT;
        if (px < 0 && px <= -1.45f && px <= pPlayerPreviousPosX)
            left = eng::smoothStep(0, cMAXIMUM_ANGLE_ROTATION_LEFT, std::fabs(-2.0f - px) / 0.55f);
        if (angle < left) {
            pAngleDiff = delta + pTouch.pPlayerStartAngleY - left;
            angle = left;
        }
        pTouch.pPlayerPreviousAngleY = angle;
        pTouch.pPreviousPosX = x;
        pPlayerPreviousPosX = px;
        player->mSetDirection(angle);
        return;
    }
    // Back to straight ahead within 0.25 s. The frame that crosses the end still lands on 0, so
    // a clock that steps just past 0.25 s does not leave the skier drifting at a small angle.
    const float before = pTouch.pTime * 4.0f;
    pTouch.pTime += eng::time().deltaTime;
    const float t = pTouch.pTime * 4.0f;
    if (t <= 1.0f || before < 1.0f)
        player->mSetDirection(eng::smoothStep(pTouch.pPlayerPreviousAngleY, 0, t));
    pTouch.pDown = false;
}

// Steering and measuring end here, but the rope is still updated each frame until a victory or
// defeat event moves the state on.
void clEngine::mEventPlayerGoal() {
    if (pControlBox) pControlBox->mEnabled(false);
    pPrgCtrl = enPrgCtrl::Goal;
}

// Progress is set to 1 directly, since the measured value gets there only if the skier stands
// exactly on pTarget.
void clEngine::mEventPlayerGameVictory(float aDelay) {
    clGameData::pStage.pProgress = 1;
    clGameData::pStage.pCompleted = true;
    clGameData::pGame.pEndState = clGameData::enGameEnd::Victory;
    clPlayer* player = pPlayer.get();
    clSoundCalls::mPlaySound(clGameDefs::cSOUND_POINT,
                             player ? &player->transform() : nullptr); // where the skier crossed
    clSoundCalls::mPlaySound(clGameDefs::cSOUND_WIN);
    // Over the beach the camera is watching: at the world origin the celebration would be
    // far behind the camera and never seen.
    eng::Vec3 confetti(0, 0, 0);
    if (clIsland* island = clGameRefs::pIsland.get()) confetti = island->mGetGoalPosition(0);
    mFireParticle(clGameDefs::cPARTICLE_CONFETTI, confetti);
    if (clInterface* ui = pInterface.get()) ui->LevelCompletedEvent();
    // mWaitEnd adds up frame times in pTime, so the count has to begin at 0 for aDelay to run from
    // this event.
    pTime = 0;
    pDelay = aDelay;
    if (pControlBox) pControlBox->mEnabled(false);
    pPrgCtrl = enPrgCtrl::Victory;
}

void clEngine::mEventPlayerGameDefeat(float aDelay) {
    if (clInterface* ui = pInterface.get()) ui->LevelFailedEvent();
    pTime = 0;
    pDelay = aDelay;
    if (pControlBox) pControlBox->mEnabled(false);
    pPrgCtrl = enPrgCtrl::Defeat;
}

// Counts the frames' time until the delay is over. The top bar slides away after a victory and
// stays after a defeat.
void clEngine::mWaitEnd(bool aVictory) {
    pTime += eng::time().deltaTime;
    if (pTime < pDelay) return;
    if (aVictory)
        if (clInterface* ui = pInterface.get()) ui->Hide();
    // Changed before posting, so the notice goes out once and a state set by a listener is not
    // overwritten.
    pPrgCtrl = enPrgCtrl::Null;
    clNotificationCenter::PostNotification(this, cNTF_GAME_RUN_OVER);
}

void clEngine::mFireParticle(const std::string& aParticle, const eng::Vec3& aPosition) {
    clSceneTools::mFireParticle(aParticle, aPosition);
}

// The engine is looked up at each call rather than captured, since each run has its own; with
// none, the entry writes nothing and returns false.
void clRaceTypes::mEngineRun() {
    eng::Trace::add("engine", [](eng::JsonWriter& w) {
        clEngine* e = mCurrent();
        if (!e) return false;
        w.beginObject()
            .field("endState", mEndName(clGameData::pGame.pEndState))
            .field("pPrgCtrl", clEngine::mName(e->pPrgCtrl))
            .field("progress", clGameData::pStage.pProgress)
            .endObject();
        return true;
    });
    eng::Trace::add("stage", [](eng::JsonWriter& w) {
        w.beginObject()
            .field("pDisplay", clGameData::pStage.pDisplay)
            .field("pNumber", clGameData::pStage.pNumber)
            .endObject();
        return true;
    });
}
