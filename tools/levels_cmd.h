#pragma once
#include <CLI/CLI.hpp>

// "levels build|dump|check|stats": the level sources and the level file. The chosen command
// runs during parsing and leaves its exit status in aStatus.
void addLevelsCommands(CLI::App& aApp, int& aStatus);
