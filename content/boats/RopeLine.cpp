// The tow rope: a thin two-point line from the skier's bar to the boat's pylon.
#include "content/clContent.h"
#include "engine/core/resources.h"
#include "engine/render/line_renderer.h"
#include "race/clRopeLine.h"

static void mBuildRopeLine(eng::GameObject& root) {
    auto* line = root.addComponent<eng::LineRenderer>();
    line->setPositionCount(2);
    line->startWidth = line->endWidth = 0.045f;
    line->startColor = line->endColor = {0.95f, 0.85f, 0.3f, 1};
    auto* rope = root.addComponent<clRopeLine>();
    rope->pLineRenderer = eng::Ref<eng::LineRenderer>(line);
}

void clContent::mRopeLine() {
    eng::Resources::registerTemplate("Game/RopeLine", &mBuildRopeLine);
}
