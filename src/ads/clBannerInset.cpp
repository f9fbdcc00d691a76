/*
 * Turns the banner's pixel rectangle into a share of the screen and gives the main camera the
 * rest, checked again after each frame's updates.
 */
#include "ads/clBannerInset.h"

#include <algorithm>

#include "ads/clAdServices.h"
#include "engine/core/context.h"
#include "engine/device/local_ad_network.h"
#include "engine/render/camera.h"

float clBannerInset::mCoveredShare() {
    const eng::LocalAdNetwork* local = clAdServices::mLocal();
    const float h = static_cast<float>(eng::screen().height);
    if (!local || !local->bannerOnScreen() || h <= 0) return 0;
    // The banner's rectangle runs from the top; what lies under its top edge is covered.
    const eng::Rect r = local->bannerRect();
    // On a screen 2000 high with the banner's top edge at 1800, the share is 200 / 2000 = 0.1, and
    // the camera gets the rectangle from 0.1 up with height 0.9.
    return std::clamp((h - r.y) / h, 0.0f, 1.0f);
}

void clBannerInset::lateUpdate() {
    eng::Camera* race = eng::Camera::main();
    if (!race) return;
    const float covered = mCoveredShare();
    const eng::Rect above{0, covered, 1, 1 - covered};
    if (!(race->rect == above)) race->rect = above;
}
