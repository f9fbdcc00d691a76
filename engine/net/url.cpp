/*
 * Sorts and joins addresses by their text alone, without touching the network. isWebUrl() and
 * resolveUrl() both build on urlScheme(), and an empty string stands for no result.
 */
#include "engine/net/url.h"

#include <cctype>

namespace eng {

std::string urlScheme(std::string_view url) {
    std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string s;
    for (std::size_t i = 0; i < colon; ++i) {
        // A colon further along does not make a scheme: in "img/a:b" the slash is refused first.
        const unsigned char c = static_cast<unsigned char>(url[i]);
        // RFC 3986: a letter, then letters, digits, "+", "-", ".".
        if (!(std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.')))) return {};
        s += static_cast<char>(std::tolower(c));
    }
    return s;
}

bool isWebUrl(std::string_view url) {
    const std::string s = urlScheme(url);
    if ((s != "http" && s != "https") || !url.substr(s.size() + 1).starts_with("//")) return false;
    // A host follows the slashes; nothing in the address is a space or a control character.
    const std::string_view rest = url.substr(s.size() + 3);
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    // Unsigned, so that bytes from 0x80 up do not count as negative and fall under the control
    // characters.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7F) return false;
    return true;
}

std::string resolveUrl(std::string_view base, std::string_view ref) {
    if (!urlScheme(ref).empty()) return std::string(ref);
    if (!isWebUrl(base) || ref.empty() || ref.starts_with("//") || ref.starts_with("\\")) return {};
    const std::size_t authority = base.find("//") + 2;
    std::size_t pathStart = base.find_first_of("/?#", authority);
    if (pathStart == std::string_view::npos) pathStart = base.size();
    const std::string_view origin = base.substr(0, pathStart);
    if (ref.front() == '/') return std::string(origin) + std::string(ref);
    std::string_view path = base.substr(pathStart);
    // Cut before the search for the last slash, since a query may contain slashes.
    path = path.substr(0, path.find_first_of("?#"));
    const std::size_t slash = path.rfind('/');
    return std::string(origin) +
           std::string(slash == std::string_view::npos ? "/" : path.substr(0, slash + 1)) + std::string(ref);
}

} // namespace eng
