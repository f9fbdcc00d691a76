#pragma once
#include <string>
#include <string_view>

namespace eng {

// The scheme of an address, lower-cased ("https" of "HTTPS://x"); empty when it has none.
std::string urlScheme(std::string_view url);
// Only web addresses are fetched; every other scheme (file, ftp, data, ...) is refused, and so is
// a web address without its "//" and host.
bool isWebUrl(std::string_view url);
// `ref` read against the web address `base` it came from: an address with a scheme as it is;
// "/x" from the root of base's server; "x" beside base's last part. The result is always on
// base's server unless ref names its own scheme; a reference to another server ("//host/x")
// or a base that is no web address gives none (empty).
std::string resolveUrl(std::string_view base, std::string_view ref);

} // namespace eng
