#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

// Which addresses the game may open. Only http, https and market addresses open; on a desktop,
// and on a phone without its store app (a phone's browser), a market address becomes the store's
// web page: the setting "store.web_address", else the
// game's own form, followed by the product id. Every address handed on is kept, so a test can
// see what the game asked for.
class Links {
public:
    using Opener = std::function<bool(const std::string& url)>;

    // Checks and rewrites the address, then hands it to `opener`; false when refused or when
    // the opener could not open it.
    static bool open(const std::string& url, const Opener& opener);
    static bool allowed(const std::string& url);

    // The game's store web page form ("https://store.example/app?id=").
    static void setStoreWebAddress(std::string prefix);
    // Whether a phone hands market addresses to its store app (it does unless told otherwise).
    static void setPhoneStoreApp(bool present);
    // The addresses handed on, after any rewriting, oldest first.
    static const std::vector<std::string>& opened();
    static void forget();
};

} // namespace eng
