#include "engine/net/download.h"

// A build without libcurl or a browser: every download fails at once with the reason, on the
// caller's thread.
namespace eng {

struct Downloader::Backend {};

Downloader::Downloader() = default;

Downloader::~Downloader() = default;

std::shared_ptr<Download> Downloader::fetch(std::string url, std::string target, const DownloadLimits& limits,
                                            DownloadCheck check) {
    auto d = prepare(std::move(url), std::move(target), limits, std::move(check));
    if (!d->finished()) d->finish(Download::Outcome::Failed, "downloads are not available in this build");
    return d;
}

std::size_t Downloader::inFlight() const {
    return 0;
}

void Downloader::waitIdle() {}

} // namespace eng
