/*
 * Adds the iPhoneX offset once, so clMenuCamera::isIphoneX must be set before start.
 */
#include "ui/framework/clMenuOffsetComponent.h"

#include "ui/framework/clMenuCamera.h"

void clMenuOffsetComponent::start() {
    if (clMenuCamera::isIphoneX) transform().translate(iPhoneX, eng::Space::Self);
}
