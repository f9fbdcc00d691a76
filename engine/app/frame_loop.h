#pragma once
#include "engine/core/context.h"
#include "engine/input/input.h"

namespace eng {

// One frame of the game, in the order every driver runs it:
//  1 input, 2 first-enable hooks, 3 per-frame hooks, 4 scheduler, 5 trigger contacts,
//  6 after-update hooks, 7 cameras then the GUI pass, 8 deferred destruction.
void runFrame(Context& ctx, float unscaledDt);

} // namespace eng
