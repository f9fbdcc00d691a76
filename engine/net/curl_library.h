#pragma once
// libcurl, opened with the first download: a run that fetches nothing starts without loading it
// and the two dozen libraries behind it.
#include <curl/curl.h>

#include <string>

namespace eng {

struct CurlLibrary {
    decltype(&::curl_global_init) globalInit = nullptr;
    decltype(&::curl_easy_init) init = nullptr;
    decltype(&::curl_easy_setopt) setopt = nullptr;
    decltype(&::curl_easy_perform) perform = nullptr;
    decltype(&::curl_easy_getinfo) getinfo = nullptr;
    decltype(&::curl_easy_cleanup) cleanup = nullptr;
    decltype(&::curl_easy_strerror) strerror = nullptr;
};

// The library, opened and globally set up on the first call, which must come before any transfer
// thread exists (curl's global set-up is not thread-safe); null with `error` set when it cannot be.
const CurlLibrary* curlLibrary(std::string& error);

} // namespace eng
