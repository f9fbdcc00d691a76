/*
 * Runs downloads through libcurl on one worker thread. fetch() prepares a Download, queues it
 * under the backend's mutex and wakes the worker, whose loop passes the queued transfers in order
 * to transfer(). That streams the body into the partial file through callbacks sharing one Sink,
 * turns curl's result into an outcome and leaves the ending to settle(). The mutex guards the
 * queue, the counters and the quit flag, and is released while a transfer runs.
 */
#include "engine/net/download.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <strings.h>
#include <thread>

#include "engine/core/context.h"
#include "engine/core/files.h"
#include "engine/net/curl_library.h"
#include "engine/net/url.h"

namespace eng {
namespace {

// Lives on transfer()'s stack, which is enough because perform() blocks until the callbacks are
// over. tooLarge and writeErrno record why onBody stopped, since curl reports both cases as the
// same write error.
struct Sink {
    std::FILE* file = nullptr;
    std::uint64_t bytes = 0, maxBytes = 0;
    bool tooLarge = false;
    int writeErrno = 0;
    const std::atomic<bool>* cancelled = nullptr;
    std::string location; // of the last answer that had one
};

// Returning less than n makes curl abort the transfer. The limit is tested before writing, so the
// file never grows past it: with maxBytes 100 and 90 written, a chunk of 10 fits and one of 20 is
// refused whole. Counting here also covers answers that announce no size.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* s = static_cast<Sink*>(user);
    const std::size_t n = size * count;
    if (s->bytes + n > s->maxBytes) {
        s->tooLarge = true;
        return 0;
    }
    if (std::fwrite(data, 1, n, s->file) != n) {
        // A short write may leave errno at 0; EIO keeps the field non-zero, which is what
        // transfer() tests.
        s->writeErrno = errno ? errno : EIO;
        return 0;
    }
    s->bytes += n;
    return n;
}

// curl passes one header line per call, without a terminating null, hence the copy. The lines of
// each answer in a redirect chain come through here, so a later Location replaces an earlier one.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    const std::size_t n = size * count;
    std::string line(data, n);
    if (line.size() > 9 && strncasecmp(line.c_str(), "location:", 9) == 0) {
        // For "Location: /new\r\n", a is 10 and b is 13, so four characters, "/new", are kept.
        std::size_t a = line.find_first_not_of(" \t", 9), b = line.find_last_not_of(" \t\r\n");
        static_cast<Sink*>(user)->location = a == std::string::npos ? "" : line.substr(a, b - a + 1);
    }
    return n;
}

// A non-zero result makes curl abort, which is how cancel() reaches a running transfer.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Sink*>(user)->cancelled->load() ? 1 : 0;
}

std::string withBytes(std::uint64_t n) {
    return std::to_string(n) + " bytes";
}

} // namespace

// With the default limits this is 10 + 60 = 70 seconds, or 85 with a check. fetch() adds it to
// pendingSeconds and run() subtracts it again, so it must not change while the download is queued.
double Download::bound() const {
    return limits_.connectTimeout + limits_.timeout + (check_ ? cCHECK_SECONDS : 0);
}

// One worker thread, started with the first transfer, runs them in order.
struct Downloader::Backend {
    void run();
    static void transfer(Download& d);

    mutable std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<std::shared_ptr<Download>> queue;
    // Taken off the queue but not yet ended; without it waitIdle() would take an empty queue for
    // the end of the work.
    std::size_t busy = 0;
    double pendingSeconds = 0; // the sum of the queued transfers' timeouts and checks
    bool quit = false;
    std::thread worker;
};

Downloader::Downloader() : backend_(std::make_unique<Backend>()) {}

// Cancelled downloads stay queued, so the worker still gives each one an outcome before it quits.
// A transfer already running is no longer in the queue, and join() waits for it to end.
Downloader::~Downloader() {
    Backend& b = *backend_;
    {
        std::lock_guard<std::mutex> lock(b.mutex);
        b.quit = true;
        for (auto& d : b.queue)
            d->cancel();
    }
    b.wake.notify_all();
    if (b.worker.joinable()) b.worker.join();
}

std::shared_ptr<Download> Downloader::fetch(std::string url, std::string target, const DownloadLimits& limits,
                                            DownloadCheck check) {
    auto d = prepare(std::move(url), std::move(target), limits, std::move(check));
    if (d->finished()) return d;
    // Opened here, on the caller's thread, before the worker exists.
    std::string missing;
    if (!curlLibrary(missing)) {
        d->finish(Download::Outcome::Failed, missing);
        return d;
    }
    Backend& b = *backend_;
    std::lock_guard<std::mutex> lock(b.mutex);
    // Started under the lock, so two callers cannot both start a worker.
    if (!b.worker.joinable()) b.worker = std::thread([&b] { b.run(); });
    b.queue.push_back(d);
    b.pendingSeconds += d->bound();
    b.wake.notify_one();
    return d;
}

std::size_t Downloader::inFlight() const {
    std::lock_guard<std::mutex> lock(backend_->mutex);
    return backend_->queue.size() + backend_->busy;
}

void Downloader::waitIdle() {
    Backend& b = *backend_;
    std::unique_lock<std::mutex> lock(b.mutex);
    // curl keeps each transfer inside its timeout; the margin covers a stuck name lookup.
    const auto bound = std::chrono::duration<double>(b.pendingSeconds + 5.0);
    b.idle.wait_for(lock, bound, [&b] { return b.queue.empty() && b.busy == 0; });
}

void Downloader::Backend::run() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        // Quitting alone does not end the loop: the queue is drained first.
        wake.wait(lock, [this] { return quit || !queue.empty(); });
        if (queue.empty()) return; // quitting with nothing left
        // This reference keeps the download alive even when the caller has dropped its own.
        std::shared_ptr<Download> d = queue.front();
        queue.pop_front();
        ++busy;
        if (quit) d->cancel();
        // Held through a transfer, the lock would block fetch() and inFlight() on the caller's
        // thread.
        lock.unlock();
        transfer(*d);
        lock.lock();
        --busy;
        pendingSeconds -= d->bound();
        if (queue.empty() && busy == 0) {
            // Set to exactly zero so that rounding left by the additions and subtractions does not
            // build up.
            pendingSeconds = 0;
            idle.notify_all();
        }
    }
}

void Downloader::Backend::transfer(Download& d) {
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
    // Keeps curl from using signals for its timeouts, which do not suit a process with several
    // threads.
    web.setopt(curl, CURLOPT_NOSIGNAL, 1L);
    web.setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    web.setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    web.setopt(curl, CURLOPT_WRITEDATA, &sink);
    web.setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    web.setopt(curl, CURLOPT_HEADERDATA, &sink);
    // Progress calls are off by default; without this line onProgress would not run and cancel()
    // would have no effect on a running transfer.
    web.setopt(curl, CURLOPT_NOPROGRESS, 0L);
    web.setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    web.setopt(curl, CURLOPT_XFERINFODATA, &sink);
    const CURLcode rc = web.perform(curl);
    long status = 0;
    web.getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    const std::string redirectUrl = status >= 300 && status < 400 ? sink.location : "";
    web.cleanup(curl);

    // Plain fields, written before settle() calls finish(), whose release store makes them visible
    // to a thread that sees finished().
    d.status_ = status;
    d.bytes_ = sink.bytes;
    O outcome = O::Ok;
    std::string error;
    // The causes noted by onBody are tested before rc, which would only give curl's general write
    // error.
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
        // curl counts a 404 as a completed transfer, so the status needs its own test.
        outcome = O::Failed;
        error = "the server answered " + std::to_string(status);
    }
    settle(d, sink.file, outcome, std::move(error));
}

} // namespace eng
