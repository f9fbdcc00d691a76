/*
 * Opens libcurl at run time, fills the call table by symbol name and runs curl's global set-up.
 * This happens once per process, and the outcome, good or bad, is kept for later calls.
 */
#include "engine/net/curl_library.h"

#include "engine/core/shared_libraries.h"

#include <type_traits>

namespace eng {
namespace {

using Loaded = LoadedCalls<CurlLibrary>;

Loaded load() {
    Loaded l;
    // Static because the function pointers handed out point into this library.
    static SharedLibraries library;
    if (!library.open({"libcurl.so.4"}, l.error)) {
        l.error = "cannot open the web library: " + l.error;
        return l;
    }
    auto find = [&](auto& slot, const char* name) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(
            library.need(name, "the web library", l.error));
    };
    find(l.calls.globalInit, "curl_global_init");
    find(l.calls.init, "curl_easy_init");
    find(l.calls.setopt, "curl_easy_setopt");
    find(l.calls.perform, "curl_easy_perform");
    find(l.calls.getinfo, "curl_easy_getinfo");
    find(l.calls.cleanup, "curl_easy_cleanup");
    find(l.calls.strerror, "curl_easy_strerror");
    // The error test comes first: after a failed lookup globalInit may be null.
    if (l.error.empty() && l.calls.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        l.error = "the web library did not start";
    return l;
}

} // namespace

const CurlLibrary* curlLibrary(std::string& error) {
    static const Loaded loaded = load();
    return loaded.get(error);
}

} // namespace eng
