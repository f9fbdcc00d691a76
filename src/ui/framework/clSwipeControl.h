#pragma once
// A touch-driven carousel for menu screens: a row (or a column) of equal blocks dragged with one
// finger; on release it glides, with a fling that can skip blocks, to rest with one block
// centred. While it holds the finger the other touch widgets ignore input.
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "shared/clGenericHolder.h"
#include "ui/framework/clSwipeControlBlock.h"

namespace eng {
class Camera;
}

class clSwipeControl : public eng::Component {
public:
    enum SCALE_MODE { SCALE_DEFAULT = 0, SCALE_BORDER = 1, SCALE_NONE = 2 };

    // Settings (from the screen's template).
    bool verticalControl = false;
    bool isInputEnabled = true;
    bool touchEventsEnabled = false;
    std::string touchDownNotification;
    std::string touchUpNotification;
    eng::Vec2 blockSize{0, 0};
    eng::Vec2 blockSpacing{0, 0};
    float overSwipeTolerance = 1;
    float screenToSwipeRatio = 0.01f;
    float momentumDecay = 0.85f;
    float momentumAcc = 0.0001f;
    float momentumIndexFlingMultiplier = 0.005f;
    float autoControlMaxSpeed = 7;
    float autoControlAccelFactor = 0.5f;
    float autoControlSnapDistance = 0.008f;
    SCALE_MODE scaleMode = SCALE_DEFAULT;
    eng::Vec2 scalePivotOffset{0, 0};
    float scaleDownDistance = 4;
    float scaleInvisibleDistance = 5;
    int hintMinIndex = 0;
    int hintMaxIndex = 0;
    std::vector<eng::Ref<clSwipeControlBlock>> blocks;
    bool showSceneViewGizmos = true;

    // Run-time state read by the screens.
    bool isIdle = true;
    int activeIndex = 0;
    bool poolActiveIndex = false;

    // True while a touch holds a swipe control; cleared once the last control made is gone.
    static bool SwipeControlHasInputLock();

    void TravelToBlockIndex(int idx);
    void SnapToBlockIndex(int idx);
    clSwipeControlBlock* AppendBlock();
    clSwipeControlBlock* AppendCustomBlock(eng::GameObject* vGo);
    int GetActiveIndex() const { return activeIndex; }

    void awake() override;
    void update() override;

    // Read by tests: the travel of the cursor along the axis, its position and the momentum.
    float CursorMin() const { return cursorMin; }
    float CursorMax() const { return cursorMax; }
    float CursorAxis() const;
    float Momentum() const { return momentum; }
    eng::Transform* Cursor() const { return cursor.get(); }
    int GetNearestIndex() const;

private:
    clSwipeControlBlock* mAppend(clSwipeControlBlock& aBlock);
    void UpdateBlockOffsets();
    void UpdateBlockScales();
    eng::Vec2 CapCursorPositionVector(eng::Vec2 aPosition);
    float mAxis(const eng::Vec3& v) const { return verticalControl ? v.y : v.x; }
    bool mHitAt(const eng::Vec2& aScreen) const;

    eng::Ref<eng::Camera> pCamera;
    clTransformRef cursor;
    bool isRollOverStateOn = false;
    bool cursorAutoControl = false;
    float cursorMax = 0, cursorMin = 0;
    eng::Vec2 lastScreenTouchPosition{0, 0};
    float momentum = 0;
    eng::Vec3 cursorTargetPosition{0, 0, 0};
    float autoControlCurrentSpeed = 0;
    float poolActiveIndexIntervalAcc = 0;
    int layerMaskSwipeControl = 0;
    eng::Vec3 cursorTargetVelocity{0, 0, 0};
    eng::Vec3 smoothDampVelocity{0, 0, 0};

    static inline eng::Ref<clSwipeControl> lastKnownInstance;
    static inline bool swipeControlHasGrip = false;
};
