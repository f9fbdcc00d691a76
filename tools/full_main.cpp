// tollimere-tool-full: every command of tollimere-tool, which hands it all but the level commands.
#include "tools/icon_cmd.h"
#include "tools/levels_cmd.h"
#include "tools/news_cmd.h"
#include "tools/sounds_cmd.h"
#include "tools/web_cmd.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App app{"tollimere-tool: build and inspect Tollimere's data files"};
    app.require_subcommand(1);
    int status = 0;
    addLevelsCommands(app, status);
    addSoundsCommands(app, status);
    addNewsCommands(app, status);
    addIconCommand(app, status);
    addWebCommands(app, status);
    CLI11_PARSE(app, argc, argv);
    return status;
}
