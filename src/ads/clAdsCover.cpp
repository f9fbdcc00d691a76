/*
 * Checks for the notch on each update and disables itself after the move, because translate adds
 * to the position and would lower the cover again.
 */
#include "ads/clAdsCover.h"

#include "engine/core/context.h"
#include "ui/framework/clMenuCamera.h"

void clAdsCover::update() {
    if (clMenuCamera::isIphoneX) {
        if (eng::Transform* cover = adsCover.get())
            cover->translate(eng::Vec3(0, cNOTCH_OFFSET_Y, 0), eng::Space::World);
        setEnabled(false);
    }
    elapsedTime += eng::time().deltaTime;
    if (elapsedTime > cWATCH_TIME) setEnabled(false);
}
