// The run engine: it builds the course and the run's objects under itself when first enabled.
#include "content/clContent.h"
#include "engine/core/resources.h"
#include "race/clEngine.h"

static void mBuildEngine(eng::GameObject& root) {
    root.addComponent<clEngine>();
}

void clContent::mEngine() {
    eng::Resources::registerTemplate("Game/Engine", &mBuildEngine);
}
