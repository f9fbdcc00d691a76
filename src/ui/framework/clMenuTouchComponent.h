#pragma once
#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Camera;
class Collider2D;
} // namespace eng

// Makes an object with a 2D collider into a button: it grows while held and posts its
// notification names; whoever observes them decides what the button does.
class clMenuTouchComponent : public eng::Component {
public:
    static inline const std::string HASHTABLE_STR = "dataStr";
    static inline const std::string HASHTABLE_STR2 = "dataStr2";
    enum RollOverType { SCALE = 0, TEXTURE = 1 };

    void SetInputEnabled(bool state);
    void RestorePreviousInputState();

    void awake() override;
    void update() override;

    bool useGameCamera = false;
    eng::Ref<eng::Camera> pCamera;
    eng::Vec3 pOriginalScale{1, 1, 1};
    eng::Vec3 pRolloverScale{1.1f, 1.1f, 1.1f};
    bool isInputEnabled = true;
    bool previousInputEnableState = true;
    bool rolloverEnabled = true;
    RollOverType rollOverType = SCALE;
    bool isRollOverStateOn = false;
    bool touchEventsEnabled = false;
    std::string touchDownNotification;
    std::string touchUpNotification;
    std::string touchNotificationHash;
    std::string touchNotificationHash2;
    bool soundOnTouchDown = true;
    int touchDownSoundID = 0;
    bool requestWasByMouseClick = false;
    bool debugTouchUp = false;
    eng::Vec2 lastTouchPosition{-5000, 5000};

private:
    eng::Collider2D* mCollider() const;
    void mApplyColliderState();
    // The world point under a screen point when it lies on this component's collider.
    bool mHit(const eng::Vec2& screen, eng::Vec2& world) const;
    bool mOnCollider(const eng::Vec2& world) const;
    void mPost(const std::string& name);
};
