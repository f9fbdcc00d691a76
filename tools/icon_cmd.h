#pragma once
#include <CLI/CLI.hpp>

// "icon -o FILE --size N [--maskable]": the game's application icon as a square PNG, plain (round
// corners) or maskable (full-bleed). The command runs during parsing and leaves its exit status in
// aStatus.
void addIconCommand(CLI::App& aApp, int& aStatus);
