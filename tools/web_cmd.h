#pragma once
#include <CLI/CLI.hpp>

// "web serve DIR [--port N] [--host ADDR]": the web build's folder over HTTP with the types a
// browser insists on (application/wasm for the module). The chosen command leaves its exit
// status in aStatus.
void addWebCommands(CLI::App& aApp, int& aStatus);
