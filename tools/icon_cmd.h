#pragma once
#include <CLI/CLI.hpp>

// "icon -o FILE --size N": the game's application icon as a square PNG. The command runs during
// parsing and leaves its exit status in aStatus.
void addIconCommand(CLI::App& aApp, int& aStatus);
