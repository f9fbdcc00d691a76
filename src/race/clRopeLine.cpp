/*
 * Publishes the rope in clGameRefs and moves one end of its line per setter; without a renderer
 * both do nothing.
 */
#include "race/clRopeLine.h"

#include "engine/render/line_renderer.h"
#include "shared/clGameRefs.h"

void clRopeLine::awake() {
    clGameRefs::pRopeLine = eng::Ref<clRopeLine>(this);
    if (!pLineRenderer)
        pLineRenderer = eng::Ref<eng::LineRenderer>(gameObject().getComponent<eng::LineRenderer>());
    // The setters write points 0 and 1 by index, so a shorter line is first brought to two.
    if (eng::LineRenderer* line = pLineRenderer.get())
        if (line->positionCount() < 2) line->setPositionCount(2);
}

void clRopeLine::mSetBoatPosition(const eng::Vec3& aPosition) {
    if (eng::LineRenderer* line = pLineRenderer.get()) line->setPosition(1, aPosition);
}

void clRopeLine::mSetPlayerPosition(const eng::Vec3& aPosition) {
    if (eng::LineRenderer* line = pLineRenderer.get()) line->setPosition(0, aPosition);
}
