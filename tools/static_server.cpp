/*
 * Serves one folder over HTTP and blocks the caller until a request or time limit ends the run.
 * Mount point, content types, optional cross-origin handlers and logger are all set before the
 * port is bound; a second thread then runs the accept loop while the calling thread waits. The
 * logger ties the two together: it counts finished requests under a mutex and wakes the waiter at
 * the limit.
 */
#include "tools/static_server.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <regex>
#include <thread>

namespace {

const std::regex cORIGIN(R"(https?://[A-Za-z0-9.-]+(:[0-9]{1,5})?)");
const std::regex cLOOPBACK(R"(http://(127\.0\.0\.1|localhost)(:[0-9]{1,5})?)");

// The value of Access-Control-Allow-Origin for a request from `aOrigin`, or "" for none.
std::string mAllowedOrigin(const stStaticServe& aServe, const std::string& aOrigin) {
    // A request without an Origin header arrives here as an empty string, which the loopback
    // pattern rejects, so it gets no header.
    if (aServe.pOrigins.empty()) return std::regex_match(aOrigin, cLOOPBACK) ? aOrigin : "";
    if (std::find(aServe.pOrigins.begin(), aServe.pOrigins.end(), "*") != aServe.pOrigins.end()) return "*";
    const bool named =
        std::find(aServe.pOrigins.begin(), aServe.pOrigins.end(), aOrigin) != aServe.pOrigins.end();
    // The emptiness test keeps an empty entry in the list from matching a request that sent no
    // Origin.
    return !aOrigin.empty() && named ? aOrigin : "";
}

// Every answer says which origin may read it; a preflight (OPTIONS) gets an empty answer with the
// methods a page may use. The answer depends on the request's Origin, which caches must heed.
void mAllowCrossOrigin(httplib::Server& aServer, const stStaticServe& aServe) {
    // The handler keeps a reference to aServe, which must therefore outlive the server.
    aServer.set_post_routing_handler([&aServe](const httplib::Request& req, httplib::Response& res) {
        res.set_header("Vary", "Origin");
        const std::string allowed = mAllowedOrigin(aServe, req.get_header_value("Origin"));
        if (!allowed.empty()) res.set_header("Access-Control-Allow-Origin", allowed);
    });
    aServer.Options(".*", [](const httplib::Request&, httplib::Response& res) {
        res.status = 204;
        res.set_header("Access-Control-Allow-Methods", "GET, HEAD, OPTIONS");
        res.set_header("Access-Control-Max-Age", "600");
    });
}

} // namespace

std::string mOriginProblem(const std::string& aOrigin) {
    if (aOrigin == "*" || std::regex_match(aOrigin, cORIGIN)) return {};
    return "\"" + aOrigin +
           "\" is not an origin (scheme://host or scheme://host:port, http or https, no path; or *)";
}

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
    if (aServe.pCrossOrigin) mAllowCrossOrigin(server, aServe);
    std::mutex mutex;
    std::condition_variable done;
    long served = 0;
    const long most = aServe.pMaxRequests;
    server.set_logger([&](const httplib::Request& req, const httplib::Response& res) {
        std::lock_guard<std::mutex> lock(mutex);
        std::cout << aServe.pName << ": " << req.method << " " << req.path << " -> " << res.status
                  << std::endl;
        // With a limit of 3, the third logged request wakes the waiter; a limit of 0 never does.
        if (++served >= most && most > 0) done.notify_all();
    });
    // Binding apart from listening makes the real port known in time to print it, even when 0 was
    // asked for.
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
        // Waiting releases the mutex so the logger can count. The block ends before stop and join,
        // because a request still finishing needs that mutex to log. With both limits 0 the wait
        // has no end.
        std::unique_lock<std::mutex> lock(mutex);
        auto stopNow = [&] { return most > 0 && served >= most; };
        if (aServe.pSeconds > 0)
            done.wait_for(lock, std::chrono::duration<double>(aServe.pSeconds), stopNow);
        else
            done.wait(lock, stopNow);
    }
    server.stop();
    // Requests that finish during shutdown are still counted, so the total printed can exceed the
    // limit.
    listener.join();
    std::cout << aServe.pName << ": stopped after " << served << " requests" << std::endl;
    return 0;
}
