#pragma once

namespace eng {

// The desktop's side of the device layer in a window: game controller rumble.
void installSdlDevice();
// Before SDL shuts down.
void removeSdlDevice();

} // namespace eng
