// The run engine: it builds the course and the run's objects under itself when first enabled.
#include "engine/core/resources.h"
#include "race/clEngine.h"

ENG_TEMPLATE("Game/Engine") {
    root.addComponent<clEngine>();
}
