#pragma once
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/scheduler.h"

namespace eng {

class Settings;

// Bounds of one transfer; the settings "net.connect_timeout" and "net.timeout" (seconds),
// "net.max_bytes" and "net.max_redirects" override the defaults.
struct DownloadLimits {
    double connectTimeout = 10;
    double timeout = 60;
    std::uint64_t maxBytes = 64u << 20;
    long maxRedirects = 5;
    static DownloadLimits fromSettings(const Settings& s);
};

// Looks at a complete download (the file at `path`) before it replaces its target, within a few
// seconds: false with `why` set refuses it. It runs where the transfer ends: on the download
// thread with libcurl, between two frames in a browser.
using DownloadCheck = std::function<bool(const std::string& path, std::string& why)>;

// One web download into a file. The body goes to "<target>.part" beside the target and is renamed
// over it only after a complete 2xx answer that its check accepts, so a failed, cut or refused
// transfer leaves the target as it was. Its outcome is read on the main thread once finished()
// says so.
class Download {
public:
    enum class Outcome { Running, Ok, Failed, WriteFailed, Refused };
    // A check must answer within this time; the engine's own (a video, a picture) do.
    static constexpr double cCHECK_SECONDS = 15;

    bool finished() const { return outcome_.load(std::memory_order_acquire) != Outcome::Running; }
    Outcome outcome() const { return outcome_.load(std::memory_order_acquire); }
    bool ok() const { return outcome() == Outcome::Ok; }
    // Why it failed (for a refused one, the check's words); empty while running or when it succeeded.
    const std::string& error() const { return error_; }
    long httpStatus() const { return status_; }
    std::uint64_t bytes() const { return bytes_; }
    const std::string& url() const { return url_; }
    const std::string& target() const { return target_; }
    // Stops the transfer soon; it then finishes as failed.
    void cancel() { cancelled_.store(true); }

private:
    friend class Downloader;
    void finish(Outcome o, std::string error);
    double bound() const; // the longest the transfer and its check may take

    std::string url_, target_;
    DownloadLimits limits_;
    DownloadCheck check_;
    std::string error_;
    long status_ = 0;
    std::uint64_t bytes_ = 0;
    std::atomic<bool> cancelled_{false};
    std::atomic<Outcome> outcome_{Outcome::Running};
};

// The engine's downloads, off the frame: with libcurl one worker thread runs them in order; in a
// browser its fetches run side by side and their callbacks come between frames. Either way a
// caller polls its Download (a routine waits for finished()), so completions are read on the
// main thread, on a later frame than the one that started them.
class Downloader {
public:
    Downloader();
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    // http and https only: any other address is refused at once and touches nothing.
    std::shared_ptr<Download> fetch(std::string url, std::string target, const DownloadLimits& limits,
                                    DownloadCheck check = {});
    // With the current world's settings.
    std::shared_ptr<Download> fetch(std::string url, std::string target, DownloadCheck check = {});

    std::size_t inFlight() const;
    // Where the platform may block (a thread of its own, the desktop's headless loop at each frame
    // boundary): until every transfer handed in so far has finished, each bounded by its timeout.
    // A browser's page may never block: there it returns at once and the transfers finish on
    // later frames.
    void waitIdle();

private:
    struct Backend; // the platform's: libcurl on a worker thread, or the browser's fetch
    // A download for `url`, already failed when the address is not one that may be fetched.
    static std::shared_ptr<Download> prepare(std::string url, std::string target,
                                             const DownloadLimits& limits, DownloadCheck check);
    // The end every transfer shares once its body is in `part` (open, closed here): a complete 2xx
    // answer is checked and renamed over the target, which the save folder is told of; anything
    // else removes the partial file and leaves the target alone.
    static void settle(Download& d, std::FILE* part, Download::Outcome outcome, std::string error);

    std::unique_ptr<Backend> backend_;
};

// Waits in a routine for a download. It resumes between frames, never in the frame that started
// the transfer, so a headless run (which lets transfers finish at the frame boundary) sees every
// completion at the same frame.
WaitAwaiter downloaded(std::shared_ptr<Download> d);

} // namespace eng
