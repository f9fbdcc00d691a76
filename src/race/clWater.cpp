#include "race/clWater.h"

#include "engine/core/context.h"

void clWater::update() { pTime += eng::time().deltaTime * cWAVE_TIME_FACTOR; }
