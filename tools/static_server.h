#pragma once
#include <map>
#include <string>
#include <vector>

// A folder served over HTTP, stopped by itself after a number of requests or seconds (0: never).
// Each request is printed as "NAME: GET /path -> status"; the first line printed once listening is
// "NAME: serving DIR on http://HOST:PORT", which the tests read to find the port.
struct stStaticServe {
    std::string pName; // "news serve", "web serve": the start of every line printed
    std::string pDir;
    std::string pHost = "127.0.0.1";
    int pPort = 0; // 0: any free port
    long pMaxRequests = 0;
    double pSeconds = 0;
    std::map<std::string, std::string> pTypes;   // file extension (no dot) to Content-Type
    std::map<std::string, std::string> pHeaders; // sent with every file
    // Pages of other origins that may read what it serves (CORS): none when off; when on, these
    // ("scheme://host[:port]", or "*" for any) or, with none named, pages from 127.0.0.1 and
    // localhost on any port.
    bool pCrossOrigin = false;
    std::vector<std::string> pOrigins;
};

// Why `aOrigin` cannot be named as an origin that may read ("" when it can).
std::string mOriginProblem(const std::string& aOrigin);

int mServeFolder(const stStaticServe& aServe);
