/*
 * Holds a button's input type, state and callbacks; the owner sets the callbacks and calls mInput,
 * and start picks mouse or touch.
 */
#pragma once
#include <functional>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "shared/clGenericHolder.h"

// A callback-style button for owners that run its input step themselves during a run.
class clButton : public eng::Component {
public:
    enum class enControlType { Null = 0, Mouse = 1, Touch = 2 };
    enum class enControlState { Null = 0, Down = 1, Up = 2 };
    struct stControl {
        enControlType pType = enControlType::Null;
        enControlState pState = enControlState::Null;
    };

    void mEnabled(bool aEnabled) { pEnabled = aEnabled; }
    void mInput();

    void awake() override;
    void start() override;

    const eng::Vec3 cBUTTON_NORMAL_STATE_SCALE{1, 1, 1};
    const eng::Vec3 cBUTTON_PRESS_STATE_SCALE{1.1f, 1.1f, 1};
    // False until start or mEnabled sets it; mInput does nothing meanwhile.
    bool pEnabled = false;
    clTransformRef pTransform;
    stControl pControl;
    std::function<void()> mOnEventDown;
    std::function<void()> mOnEventUp;
    // Called after mOnEventDown or mOnEventUp with the same state; a change to Null does not reach
    // it.
    std::function<void(enControlState)> mOnEvent;

private:
    bool mHit(const eng::Vec2& screen) const;
    void mSetState(enControlState aState);
};
