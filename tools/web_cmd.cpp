// Serves the web build (index.html, its script, module and preloaded data) for a browser: the
// tests' Chromium on loopback, or a phone on the same network when the user names an address.
#include "tools/web_cmd.h"

#include <iostream>

#include "tools/static_server.h"

namespace {

int mServeWeb(const std::string& aDir, const std::string& aHost, int aPort, long aMaxRequests,
              double aSeconds) {
    if (aHost != "127.0.0.1" && aHost != "localhost" && aHost != "::1")
        std::cerr << "web serve: listening on " << aHost
                  << ": anyone who can reach that address can load the game\n";
    stStaticServe serve{"web serve", aDir, aHost, aPort, aMaxRequests, aSeconds, {}, {}, false, {}};
    // Streaming compilation needs application/wasm; the rest so that no browser has to guess.
    serve.pTypes = {{"html", "text/html; charset=utf-8"}, {"js", "text/javascript; charset=utf-8"},
                    {"wasm", "application/wasm"},         {"data", "application/octet-stream"},
                    {"json", "application/json"},         {"webmanifest", "application/manifest+json"},
                    {"txt", "text/plain; charset=utf-8"}, {"png", "image/png"}};
    // Every answer checked again: the page's service worker finds a rebuilt game on the next visit,
    // and a page without one never gets an old module beside a new script.
    serve.pHeaders = {{"Cache-Control", "no-cache"}, {"X-Content-Type-Options", "nosniff"}};
    return mServeFolder(serve);
}

} // namespace

void addWebCommands(CLI::App& aApp, int& aStatus) {
    CLI::App* web = aApp.add_subcommand("web", "The web build's local server");
    web->require_subcommand(1);
    auto* serve =
        web->add_subcommand("serve", "Serve the web build's folder over HTTP (127.0.0.1 unless told)");
    static std::string dir, host = "127.0.0.1";
    static int port = 8000;
    static long maxRequests = 0;
    static double seconds = 0;
    serve->add_option("dir", dir, "Folder to serve (build-web)")->required();
    serve->add_option("--port", port, "Port (0: any free port, printed)")
        ->capture_default_str()
        ->check(CLI::Range(0, 65535));
    serve
        ->add_option("--host", host,
                     "Address to listen on; another than 127.0.0.1 lets other machines in (a phone on the "
                     "same network: 0.0.0.0 or this machine's address)")
        ->capture_default_str();
    serve->add_option("--max-requests", maxRequests, "Stop after this many requests (0: never)")
        ->check(CLI::NonNegativeNumber);
    serve->add_option("--seconds", seconds, "Stop after this many seconds (0: never)")
        ->check(CLI::NonNegativeNumber);
    serve->callback([&aStatus] { aStatus = mServeWeb(dir, host, port, maxRequests, seconds); });
}
