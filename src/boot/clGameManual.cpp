#include "boot/clGameManual.h"

#include "engine/input/input.h"

std::string clGameManual::mText() {
    return std::string(R"(
CONTROLS
  drag left/right (mouse or finger)   steer the skier
  Left/Right arrows, A/D              steer (as a drag would)
  gamepad stick or d-pad              steer
  click or tap a button               press it (it acts on release)
  Enter, Space, gamepad A             press Play in the main menu
  Escape, gamepad Start               pause and resume (the window losing focus pauses too)
  F11                                 fullscreen on and off
  closing the window                  quit

SETTINGS
  A TOML file: --settings FILE, else $XDG_CONFIG_HOME/tollimere/settings.toml when it exists.
    [platform] device = "desktop" | "android" | "ios"   emulate a phone (touch, phone-only paths)
               locale = "pt_PT"                         an emulated phone's country and language
               connected = true | false                 an emulated phone's network
    [store]    package_id = "com.tollimere.game"        the store page the rate button opens
    [news]     store_url = ""                           the promoted game's store page
  Extra gamepad mappings (SDL's format) are read from $XDG_CONFIG_HOME/tollimere/gamecontrollerdb.txt.
  Progress is saved in $XDG_DATA_HOME/tollimere/ (or --save-dir).

)") + eng::inputScriptHelp();
}
