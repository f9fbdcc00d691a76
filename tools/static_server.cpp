#include "tools/static_server.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <thread>

int mServeFolder(const stStaticServe& aServe) {
    httplib::Server server;
    httplib::Headers headers(aServe.pHeaders.begin(), aServe.pHeaders.end());
    // The library refuses paths that climb out of the folder, so only files under it are served.
    if (!server.set_mount_point("/", aServe.pDir, headers)) {
        std::cerr << aServe.pName << ": " << aServe.pDir << " is not a folder\n";
        return 1;
    }
    for (const auto& [ext, type] : aServe.pTypes)
        server.set_file_extension_and_mimetype_mapping(ext, type);
    std::mutex mutex;
    std::condition_variable done;
    long served = 0;
    const long most = aServe.pMaxRequests;
    server.set_logger([&](const httplib::Request& req, const httplib::Response& res) {
        std::lock_guard<std::mutex> lock(mutex);
        std::cout << aServe.pName << ": " << req.method << " " << req.path << " -> " << res.status
                  << std::endl;
        if (++served >= most && most > 0) done.notify_all();
    });
    const int port = aServe.pPort == 0
                         ? server.bind_to_any_port(aServe.pHost)
                         : (server.bind_to_port(aServe.pHost, aServe.pPort) ? aServe.pPort : -1);
    if (port <= 0) {
        std::cerr << aServe.pName << ": cannot listen on " << aServe.pHost << ":" << aServe.pPort << "\n";
        return 1;
    }
    std::cout << aServe.pName << ": serving " << aServe.pDir << " on http://" << aServe.pHost << ":" << port
              << std::endl;
    std::thread listener([&] { server.listen_after_bind(); });
    {
        std::unique_lock<std::mutex> lock(mutex);
        auto stopNow = [&] { return most > 0 && served >= most; };
        if (aServe.pSeconds > 0)
            done.wait_for(lock, std::chrono::duration<double>(aServe.pSeconds), stopNow);
        else
            done.wait(lock, stopNow);
    }
    server.stop();
    listener.join();
    std::cout << aServe.pName << ": stopped after " << served << " requests" << std::endl;
    return 0;
}
