#include "engine/net/download.h"

// A build without libcurl: every download fails at once with the reason, on the caller's thread.
namespace eng {

Downloader::~Downloader() = default;

std::shared_ptr<Download> Downloader::fetch(std::string url, std::string target, const DownloadLimits& limits,
                                            DownloadCheck check) {
    auto d = std::make_shared<Download>();
    d->url_ = std::move(url);
    d->target_ = std::move(target);
    d->limits_ = limits;
    d->check_ = std::move(check);
    d->finish(Download::Outcome::Failed, "downloads are not available in this build");
    return d;
}

std::size_t Downloader::inFlight() const {
    return 0;
}

void Downloader::waitIdle() {}

} // namespace eng
