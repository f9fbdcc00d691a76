// tollimere-tool: the developers' command line for the game's data files. The level commands run
// here; everything else (sounds, news, icon, the full help) is handed to tollimere-tool-full
// beside this program, so that the level commands start without loading the media libraries.
#include "tools/levels_cmd.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2 || std::string_view(argv[1]) != "levels") {
        std::error_code ec;
        std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec) self = argv[0];
        const std::string full = (self.parent_path() / "tollimere-tool-full").string();
        ::execv(full.c_str(), argv);
        std::cerr << "tollimere-tool: cannot run " << full << ": " << std::strerror(errno) << "\n";
        return 127;
    }
    CLI::App app{"tollimere-tool: build and inspect Tollimere's data files"};
    app.require_subcommand(1);
    int status = 0;
    addLevelsCommands(app, status);
    CLI11_PARSE(app, argc, argv);
    return status;
}
