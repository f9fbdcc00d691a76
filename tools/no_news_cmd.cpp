#include "tools/news_cmd.h"

#include <iostream>

// A build without FFmpeg or cpp-httplib: "news ..." answers that it cannot.
void addNewsCommands(CLI::App& aApp, int& aStatus) {
    CLI::App* news = aApp.add_subcommand("news", "The news feed (not available in this build)");
    news->allow_extras();
    news->callback([&aStatus] {
        std::cerr << "news: not available in this build (it needs FFmpeg and cpp-httplib)\n";
        aStatus = 1;
    });
}
