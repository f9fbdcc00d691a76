#pragma once

namespace eng {

// The phone's services as a page has them: impacts through navigator.vibrate where the browser
// has it, connectivity from navigator.onLine and its online and offline events, and market
// addresses opened as the store's web page (a browser has no store app to hand them to).
void installWebDevice();
void removeWebDevice();

} // namespace eng
