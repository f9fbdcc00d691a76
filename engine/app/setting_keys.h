#pragma once
// Every settings key the engine itself reads, in one table: the start-up check and the manual
// come from it, and the game adds its own table beside it.
#include <span>

#include "engine/core/settings.h"

namespace eng {

std::span<const SettingKey> engineSettingKeys();

} // namespace eng
