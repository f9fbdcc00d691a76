#pragma once
#include <string>

namespace eng {

// The save folder of a browser's run, kept in IndexedDB: mounted and read in before the first
// scene reads the profile, written out after every file replaced in it. A sync that fails
// (no room, a private window) is logged and leaves what IndexedDB held as it was.
struct WebSaves {
    // Mounts `folder` and starts reading it in; loaded() says when that is done.
    static void load(const std::string& folder);
    static bool loaded();
};

} // namespace eng
