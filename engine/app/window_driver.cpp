#include "engine/app/app.h"

namespace eng {

// Replaced by the SDL2 window driver.
std::unique_ptr<Driver> makeWindowDriver() { return nullptr; }

} // namespace eng
