#pragma once
#include <CLI/CLI.hpp>

// "news build SRC.json -o DIR", "news serve DIR [--port N]" and "news dump FILE": a local news
// server for trying the feed and for the tests. The chosen command leaves its exit status in aStatus.
void addNewsCommands(CLI::App& aApp, int& aStatus);
