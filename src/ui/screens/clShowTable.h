#pragma once
// What a developer or a test can open over the main menu although the game's flow never does:
// the screens and popups by name (`--show NAME`, the debug console's developer page).
#include <string>
#include <string_view>
#include <vector>

class clShowTable {
public:
    struct stEntry {
        const char* pName;
        const char* pWhat; // one line for the help and the console
    };
    static const std::vector<stEntry>& mEntries();
    static std::vector<std::string> mNames();
    // Opens the entry through the menu manager and its popup manager; false for an unknown
    // name or while there are no menus.
    static bool mOpen(std::string_view aName);
};
