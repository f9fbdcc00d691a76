#include "engine/net/download.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <strings.h>
#include <unistd.h>

#include "engine/core/context.h"
#include "engine/core/files.h"
#include "engine/net/curl_library.h"
#include "engine/net/url.h"

namespace eng {
namespace {

struct Sink {
    std::FILE* file = nullptr;
    std::uint64_t bytes = 0, maxBytes = 0;
    bool tooLarge = false;
    int writeErrno = 0;
    const std::atomic<bool>* cancelled = nullptr;
    std::string location; // of the last answer that had one
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* s = static_cast<Sink*>(user);
    const std::size_t n = size * count;
    if (s->bytes + n > s->maxBytes) {
        s->tooLarge = true;
        return 0;
    }
    if (std::fwrite(data, 1, n, s->file) != n) {
        s->writeErrno = errno ? errno : EIO;
        return 0;
    }
    s->bytes += n;
    return n;
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    const std::size_t n = size * count;
    std::string line(data, n);
    if (line.size() > 9 && strncasecmp(line.c_str(), "location:", 9) == 0) {
        std::size_t a = line.find_first_not_of(" \t", 9), b = line.find_last_not_of(" \t\r\n");
        static_cast<Sink*>(user)->location = a == std::string::npos ? "" : line.substr(a, b - a + 1);
    }
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Sink*>(user)->cancelled->load() ? 1 : 0;
}

std::string withBytes(std::uint64_t n) {
    return std::to_string(n) + " bytes";
}

} // namespace

double Download::bound() const {
    return limits_.connectTimeout + limits_.timeout + (check_ ? cCHECK_SECONDS : 0);
}

Downloader::~Downloader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
        for (auto& d : queue_)
            d->cancel();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

std::shared_ptr<Download> Downloader::fetch(std::string url, std::string target, const DownloadLimits& limits,
                                            DownloadCheck check) {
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
        return d;
    }
    // Opened here, on the caller's thread, before the worker exists.
    std::string missing;
    if (!curlLibrary(missing)) {
        d->finish(Download::Outcome::Failed, missing);
        return d;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    queue_.push_back(d);
    pendingSeconds_ += d->bound();
    wake_.notify_one();
    return d;
}

std::size_t Downloader::inFlight() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size() + busy_;
}

void Downloader::waitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    // curl keeps each transfer inside its timeout; the margin covers a stuck name lookup.
    const auto bound = std::chrono::duration<double>(pendingSeconds_ + 5.0);
    idle_.wait_for(lock, bound, [this] { return queue_.empty() && busy_ == 0; });
}

void Downloader::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || !queue_.empty(); });
        if (queue_.empty()) return; // quitting with nothing left
        std::shared_ptr<Download> d = queue_.front();
        queue_.pop_front();
        ++busy_;
        if (quit_) d->cancel();
        lock.unlock();
        transfer(*d);
        lock.lock();
        --busy_;
        pendingSeconds_ -= d->bound();
        if (queue_.empty() && busy_ == 0) {
            pendingSeconds_ = 0;
            idle_.notify_all();
        }
    }
}

void Downloader::transfer(Download& d) {
    using O = Download::Outcome;
    const std::string part = d.target_ + kPartialSuffix;
    Sink sink;
    sink.maxBytes = d.limits_.maxBytes;
    sink.cancelled = &d.cancelled_;
    std::string createError;
    sink.file = createFreshFile(part, createError);
    if (!sink.file) {
        d.finish(O::WriteFailed, createError);
        return;
    }
    std::string missing;
    const CurlLibrary& web = *curlLibrary(missing); // opened by fetch
    CURL* curl = web.init();
    if (!curl) {
        std::fclose(sink.file);
        std::remove(part.c_str());
        d.finish(O::Failed, "the web library could not start a transfer");
        return;
    }
    char errbuf[CURL_ERROR_SIZE] = {0};
    web.setopt(curl, CURLOPT_URL, d.url_.c_str());
    web.setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    web.setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    web.setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    web.setopt(curl, CURLOPT_MAXREDIRS, d.limits_.maxRedirects);
    web.setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(d.limits_.connectTimeout * 1000.0));
    web.setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(d.limits_.timeout * 1000.0));
    web.setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(d.limits_.maxBytes));
    web.setopt(curl, CURLOPT_NOSIGNAL, 1L);
    web.setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    web.setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    web.setopt(curl, CURLOPT_WRITEDATA, &sink);
    web.setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    web.setopt(curl, CURLOPT_HEADERDATA, &sink);
    web.setopt(curl, CURLOPT_NOPROGRESS, 0L);
    web.setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    web.setopt(curl, CURLOPT_XFERINFODATA, &sink);
    const CURLcode rc = web.perform(curl);
    long status = 0;
    web.getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    const std::string redirectUrl = status >= 300 && status < 400 ? sink.location : "";
    web.cleanup(curl);

    d.status_ = status;
    d.bytes_ = sink.bytes;
    O outcome = O::Ok;
    std::string error;
    if (sink.writeErrno) {
        outcome = O::WriteFailed;
        error = "cannot write " + part + ": " + std::strerror(sink.writeErrno);
    } else if (sink.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
        outcome = O::Failed;
        error = "the answer is larger than the limit of " + withBytes(d.limits_.maxBytes);
    } else if (rc == CURLE_UNSUPPORTED_PROTOCOL && !redirectUrl.empty()) {
        outcome = O::Failed;
        error = "refused redirect to \"" + redirectUrl + "\" (only http and https are followed)";
    } else if (rc != CURLE_OK) {
        outcome = O::Failed;
        error = std::string(web.strerror(rc)) + (errbuf[0] ? std::string(": ") + errbuf : std::string());
    } else if (status < 200 || status > 299) {
        outcome = O::Failed;
        error = "the server answered " + std::to_string(status);
    }
    const bool flushed = std::fflush(sink.file) == 0 && ::fsync(fileno(sink.file)) == 0;
    const bool closed = std::fclose(sink.file) == 0;
    if (outcome == O::Ok && !(flushed && closed)) {
        outcome = O::WriteFailed;
        error = "cannot write " + part + ": " + std::strerror(errno);
    }
    if (outcome == O::Ok && d.check_ && !d.check_(part, error)) outcome = O::Refused;
    std::error_code ec;
    if (outcome == O::Ok) {
        std::filesystem::rename(part, d.target_, ec);
        if (ec) {
            outcome = O::WriteFailed;
            error = "cannot replace " + d.target_ + ": " + ec.message();
        }
    }
    if (outcome != O::Ok) std::filesystem::remove(part, ec);
    d.finish(outcome, std::move(error));
}

} // namespace eng
