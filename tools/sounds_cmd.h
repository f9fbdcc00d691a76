#pragma once
#include <CLI/CLI.hpp>

// "sounds build -o DIR": the game's generated music and sound effects. The chosen command runs
// during parsing and leaves its exit status in aStatus.
void addSoundsCommands(CLI::App& aApp, int& aStatus);
