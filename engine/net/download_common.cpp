/*
 * Holds the parts of a download that do not depend on how its body arrives. prepare() refuses bad
 * addresses before a backend starts work, and settle() turns a finished partial file into the
 * target or removes it. Both report through finish(), whose atomic store is what a polling caller
 * sees.
 */
#include "engine/net/download.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "engine/core/context.h"
#include "engine/core/files.h"
#include "engine/net/url.h"

// What every build's downloads share, with libcurl, with the browser's fetch or without either.
namespace eng {

DownloadLimits DownloadLimits::fromSettings(const Settings& s) {
    DownloadLimits l;
    l.connectTimeout = s.getNumber("net.connect_timeout", l.connectTimeout);
    l.timeout = s.getNumber("net.timeout", l.timeout);
    // A setting of -1 becomes 0 first, because converting it straight to an unsigned integer is
    // undefined.
    l.maxBytes = static_cast<std::uint64_t>(
        std::max(0.0, s.getNumber("net.max_bytes", static_cast<double>(l.maxBytes))));
    l.maxRedirects = static_cast<long>(
        std::max(0.0, s.getNumber("net.max_redirects", static_cast<double>(l.maxRedirects))));
    // A transfer without a bound would hold a headless frame for ever.
    if (!(l.connectTimeout > 0)) l.connectTimeout = DownloadLimits{}.connectTimeout;
    // Written as !(x > 0) so that NaN falls back to the default too.
    if (!(l.timeout > 0)) l.timeout = DownloadLimits{}.timeout;
    return l;
}

WaitAwaiter downloaded(std::shared_ptr<Download> d) {
    const std::int64_t started = time().frameCount;
    // The frame test matters for a download that is already finished, such as a refused address:
    // started in frame 100, it resumes in 101 at the earliest.
    return until([d = std::move(d), started] { return d->finished() && time().frameCount > started; });
}

// The text is stored before the outcome; in the other order a poller could see finished() and read
// error_ while it is being written.
void Download::finish(Outcome o, std::string error) {
    error_ = std::move(error);
    outcome_.store(o, std::memory_order_release);
}

std::shared_ptr<Download> Downloader::fetch(std::string url, std::string target, DownloadCheck check) {
    return fetch(std::move(url), std::move(target), DownloadLimits::fromSettings(settings()),
                 std::move(check));
}

std::shared_ptr<Download> Downloader::prepare(std::string url, std::string target,
                                              const DownloadLimits& limits, DownloadCheck check) {
    auto d = std::make_shared<Download>();
    d->url_ = std::move(url);
    d->target_ = std::move(target);
    d->limits_ = limits;
    d->check_ = std::move(check);
    if (!isWebUrl(d->url_)) {
        const std::string scheme = urlScheme(d->url_);
        std::string why;
        if (scheme.empty())
            why = "not a web address: \"" + d->url_ + "\"";
        else if (scheme == "http" || scheme == "https")
            why = "malformed address \"" + d->url_ + "\" (a web address reads " + scheme + "://host/path)";
        else
            why = "refused address scheme \"" + scheme + "\" (only http and https are fetched)";
        d->finish(Download::Outcome::Failed, std::move(why));
    }
    return d;
}

void Downloader::settle(Download& d, std::FILE* part, Download::Outcome outcome, std::string error) {
    using O = Download::Outcome;
    const std::string partPath = d.target_ + kPartialSuffix;
    // The data is forced to disk before the rename, so a crash is less likely to leave the
    // target's name on an incomplete file.
    const bool flushed = std::fflush(part) == 0 && ::fsync(fileno(part)) == 0;
    const bool closed = std::fclose(part) == 0;
    if (outcome == O::Ok && !(flushed && closed)) {
        outcome = O::WriteFailed;
        error = "cannot write " + partPath + ": " + std::strerror(errno);
    }
    // Runs after the close, so the check sees the whole body; its reason lands in error.
    if (outcome == O::Ok && d.check_ && !d.check_(partPath, error)) outcome = O::Refused;
    std::error_code ec;
    if (outcome == O::Ok) {
        std::filesystem::rename(partPath, d.target_, ec);
        if (ec) {
            outcome = O::WriteFailed;
            error = "cannot replace " + d.target_ + ": " + ec.message();
        }
    }
    if (outcome != O::Ok)
        std::filesystem::remove(partPath, ec);
    else
        noteFileReplaced(d.target_);
    // Comes last, because from here on the caller may open the target.
    d.finish(outcome, std::move(error));
}

} // namespace eng
