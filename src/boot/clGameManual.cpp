/*
 * Builds the manual text from hand-written control notes, a settings list generated from the key
 * tables, and the engine's own help on input scripts.
 */
#include "boot/clGameManual.h"

#include <vector>

#include "boot/clSettingKeys.h"
#include "engine/app/setting_keys.h"
#include "engine/input/input.h"

namespace {
// The engine's keys and the game's, as their tables declare them.
std::string mSettings() {
    // One list for both tables, so describeSettings sees the engine's keys and the game's
    // together, the engine's first. The braced list in the loop needs both calls to return the
    // same type.
    std::vector<eng::SettingKey> all;
    for (auto keys : {eng::engineSettingKeys(), clSettingKeys::mKeys()})
        all.insert(all.end(), keys.begin(), keys.end());
    return eng::describeSettings(all);
}
} // namespace

// Line breaks and indentation in the raw literals are printed as they stand. The settings follow
// their tables, but the controls are plain text and must be edited by hand when a binding changes.
std::string clGameManual::mText() {
    return std::string(R"(
CONTROLS
  drag left/right (mouse or finger)   steer the skier
  Left/Right arrows, A/D              steer (as a drag would)
  gamepad stick or d-pad              steer
  click or tap a button               press it (it acts on release)
  Enter, Space, gamepad A             press Play in the main menu
  Escape, gamepad Start               pause and resume a run (the window losing focus pauses too)
  Escape, phone's back, gamepad B     in the menus: close the top popup, else the screen's back
  F11                                 fullscreen on and off
  closing the window                  quit

SETTINGS
  A TOML file: --settings FILE, else $XDG_CONFIG_HOME/tollimere/settings.toml when it exists.
  Its keys, under their [tables]; any other key, or a value of another kind, warns and is ignored:
)" + mSettings() + R"(
  Extra gamepad mappings (SDL's format) are read from $XDG_CONFIG_HOME/tollimere/gamecontrollerdb.txt.
  Progress is saved in $XDG_DATA_HOME/tollimere/ (or --save-dir).

)") + eng::inputScriptHelp();
}
