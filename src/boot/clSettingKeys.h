#pragma once
// Every settings key the game reads, in one table beside the engine's: the start-up check, the
// families of keys and the manual all come from it.
#include <span>

#include "engine/core/settings.h"

namespace clSettingKeys {
std::span<const eng::SettingKey> mKeys();
}
