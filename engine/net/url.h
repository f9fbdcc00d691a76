#pragma once
#include <string>
#include <string_view>

namespace eng {

// The scheme of an address, lower-cased ("https" of "HTTPS://x"); empty when it has none.
std::string urlScheme(std::string_view url);
// Only web addresses are fetched; every other scheme (file, ftp, data, ...) is refused, and so is
// a web address without its "//" and host.
bool isWebUrl(std::string_view url);

} // namespace eng
