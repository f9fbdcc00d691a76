#include "engine/net/download.h"

#include <algorithm>

#include "engine/core/context.h"

// What every build's downloads share, with libcurl or without.
namespace eng {

DownloadLimits DownloadLimits::fromSettings(const Settings& s) {
    DownloadLimits l;
    l.connectTimeout = s.getNumber("net.connect_timeout", l.connectTimeout);
    l.timeout = s.getNumber("net.timeout", l.timeout);
    l.maxBytes = static_cast<std::uint64_t>(
        std::max(0.0, s.getNumber("net.max_bytes", static_cast<double>(l.maxBytes))));
    l.maxRedirects = static_cast<long>(
        std::max(0.0, s.getNumber("net.max_redirects", static_cast<double>(l.maxRedirects))));
    // A transfer without a bound would hold a headless frame for ever.
    if (!(l.connectTimeout > 0)) l.connectTimeout = DownloadLimits{}.connectTimeout;
    if (!(l.timeout > 0)) l.timeout = DownloadLimits{}.timeout;
    return l;
}

WaitAwaiter downloaded(std::shared_ptr<Download> d) {
    const std::int64_t started = time().frameCount;
    return until([d = std::move(d), started] { return d->finished() && time().frameCount > started; });
}

void Download::finish(Outcome o, std::string error) {
    error_ = std::move(error);
    outcome_.store(o, std::memory_order_release);
}

std::shared_ptr<Download> Downloader::fetch(std::string url, std::string target, DownloadCheck check) {
    return fetch(std::move(url), std::move(target), DownloadLimits::fromSettings(settings()),
                 std::move(check));
}

} // namespace eng
