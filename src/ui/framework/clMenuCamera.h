#pragma once
#include "engine/core/handle.h"
#include "shared/clGenericHolder.h"
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Camera;
class Transform;
} // namespace eng

// The orthographic camera on "MenuCamera" that draws the interface layer and maps touches.
// Half-height 5 world units: 10 x 7.5 units on the 768 x 1024 screen, so a drag across the
// whole width is 7.5 units and a sixth of it already turns the skier fully.
class clMenuCamera : public eng::Component {
public:
    static constexpr float cORTHOGRAPHIC_SIZE = 5.0f;
    static constexpr float cORTHOGRAPHIC_SIZE_TALL = 5.6f;
    static constexpr float cTALL_ASPECT_MIN = 0.46f;
    static constexpr float cTALL_ASPECT_MAX = 0.5f;

    struct stViewSizeInfo {
        float pWidth = 0;
        float pHeight = 0;
    };
    enum class enAR { Square = 0, Wide = 1 };

    // The camera that draws the menus: the menu manager's, or the registered menu camera.
    static eng::Camera* mFindCamera();
    // Where the centre of the named object's 2D collider lies on screen, through the menu camera.
    static bool mScreenPointOf(std::string_view objectName, eng::Vec2& out);
    // The named object is active and its collider's centre lies on screen (a button one can press).
    static bool mIsOnScreen(std::string_view objectName);

    void mSetViewSize();
    void awake() override;
    void start() override;

    static inline bool isIphoneX = false;
    bool pEnabled = true;
    clTransformRef pTransform;
    eng::Ref<eng::Camera> pCamera;
    stViewSizeInfo pViewSize;
    enAR pAR = enAR::Square;
};
