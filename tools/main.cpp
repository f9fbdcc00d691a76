#include <CLI/CLI.hpp>

// tollimere-tool: the game's data tool. Subcommand groups live in their own files.
int main(int argc, char** argv) {
    CLI::App app{"tollimere-tool: build and inspect Tollimere's data files"};
    app.require_subcommand(0, 1);
    CLI11_PARSE(app, argc, argv);
    if (argc < 2) std::puts(app.help().c_str());
    return 0;
}
