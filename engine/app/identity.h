#pragma once
#include <string>
#include <vector>

namespace eng {

// Who the game is. The engine names no game of its own: the game hands this over at start-up,
// and everything the player or the desktop sees by name comes from it.
struct AppIdentity {
    std::string name = "Game"; // the command line's help and the default window title
    std::string version = "0";
    std::string windowTitle;               // the name when empty
    std::string saveFolderName = "game";   // under $XDG_DATA_HOME
    std::string configFolderName = "game"; // under $XDG_CONFIG_HOME, holds settings.toml
    // Every file the game saves or downloads into the save folder: their temporary and partial
    // files left by a killed run are removed at start-up.
    std::vector<std::string> saveFiles;
    std::string fontFile;                       // the interface font (TrueType)
    std::vector<std::string> fontFallbackFiles; // asked in order for what the font lacks
    // Environment variables that point a run at another data folder or font; unread when empty.
    std::string dataFolderVariable, fontVariable;

    const std::string& title() const { return windowTitle.empty() ? name : windowTitle; }
};

} // namespace eng
