#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/fetch.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>

#include "engine/core/files.h"
#include "engine/net/download.h"
#include "engine/net/url.h"

// The browser's downloads: emscripten_fetch, asynchronous, side by side. Every callback (headers,
// progress, the end, a deadline) comes between two frames on the main thread, so nothing blocks a
// frame and nothing needs a lock. The browser follows redirects itself; the answer's final
// address is checked against the same rules as the first.
namespace eng {
namespace {

// What the browser knows of a fetch that emscripten_fetch_t does not hold: its final address and
// its announced length (-1: none). Answers from another origin show these only to a page that
// the server allows (CORS), which a refused fetch never reaches.
// clang-format off
EM_JS(char*, webFetchFinalUrl, (unsigned id), {
    const x = Fetch.xhrs[id - 1];
    return x && x.responseURL ? allocateUTF8(x.responseURL) : 0;
});
EM_JS(double, webFetchContentLength, (unsigned id), {
    const x = Fetch.xhrs[id - 1];
    const v = x ? x.getResponseHeader("Content-Length") : null;
    const n = v === null || v.trim() === "" ? NaN : Number(v);
    return Number.isInteger(n) && n >= 0 ? n : -1;
});
// Whether the answer came from another address than the one asked for (the browser spells the
// address its own way: "http://Host" is "http://host/").
EM_JS(int, webFetchRedirected, (unsigned id), {
    const x = Fetch.xhrs[id - 1];
    if (!x || !x.responseURL) return 0;
    try { return new URL(x.url_, location.href).href !== x.responseURL ? 1 : 0; } catch (e) { return 1; }
});
// emscripten_fetch_close frees the fetch but lets the request run on into freed memory: the
// request is stopped and its handlers dropped first.
EM_JS(void, webFetchAbort, (unsigned id), {
    const x = Fetch.xhrs[id - 1];
    if (!x) return;
    x.onload = x.onerror = x.ontimeout = x.onprogress = x.onreadystatechange = null;
    x.abort();
});
// 0 when the browser can ask for the address, 1 with no browser to ask, 2 for an address it
// cannot read (its request would throw).
EM_JS(int, webFetchProblem, (const char* url), {
    if (typeof XMLHttpRequest !== "function") return 1;
    try { new URL(UTF8ToString(url)); return 0; } catch (e) { return 2; }
});
// clang-format on

std::string tooLarge(const DownloadLimits& l) {
    return "the answer is larger than the limit of " + std::to_string(l.maxBytes) + " bytes";
}

std::string seconds(double s) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", s);
    return b;
}

} // namespace

struct Downloader::Backend {
    struct Transfer {
        Backend* owner = nullptr;
        std::shared_ptr<Download> d;
        std::FILE* part = nullptr;
        emscripten_fetch_t* fetch = nullptr;
        long connectTimer = 0, totalTimer = 0;
        bool answered = false; // the status line and headers are in
        bool starting = false; // inside emscripten_fetch, which may end it before it returns
        bool ended = false;
    };

    static Transfer& of(emscripten_fetch_t* f) {
        Transfer& t = *static_cast<Transfer*>(f->userData);
        t.fetch = f;
        return t;
    }
    static void onHeaders(emscripten_fetch_t* f);
    static void onProgress(emscripten_fetch_t* f);
    static void onSuccess(emscripten_fetch_t* f);
    static void onError(emscripten_fetch_t* f);
    static void onConnectDeadline(void* t);
    static void onTotalDeadline(void* t);
    // Ends a transfer: its deadlines cleared, the request stopped if it still runs, the transfer
    // forgotten, then the end every build shares (settle).
    static void end(Transfer& t, Download::Outcome outcome, std::string error);
    // The answer's first checks, once its headers are in; false when it ended it.
    static bool checkAnswer(Transfer& t);

    std::list<Transfer> live; // stable addresses: each fetch's userData points at its own
};

Downloader::Downloader() : backend_(std::make_unique<Backend>()) {}

Downloader::~Downloader() {
    // A page being torn down: whatever still runs stops and leaves its target alone.
    while (!backend_->live.empty())
        Backend::end(backend_->live.front(), Download::Outcome::Failed, "the game stopped the transfer");
}

std::shared_ptr<Download> Downloader::fetch(std::string url, std::string target, const DownloadLimits& limits,
                                            DownloadCheck check) {
    auto d = prepare(std::move(url), std::move(target), limits, std::move(check));
    if (d->finished()) return d;
    // Under node there is no browser to fetch with, and the headless loop would never let one
    // answer anyway.
    if (const int problem = webFetchProblem(d->url_.c_str())) {
        d->finish(Download::Outcome::Failed,
                  problem == 1 ? "downloads need a browser's page (this runtime has no fetch)"
                               : "malformed address \"" + d->url_ + "\"");
        return d;
    }
    std::string createError;
    std::FILE* part = createFreshFile(d->target_ + kPartialSuffix, createError);
    if (!part) {
        d->finish(Download::Outcome::WriteFailed, createError);
        return d;
    }
    Backend& b = *backend_;
    Backend::Transfer& t = b.live.emplace_back();
    t.owner = &b;
    t.d = d;
    t.part = part;

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    // The body in memory (bounded below as it comes), never the fetch's own IndexedDB cache.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attr.userData = &t;
    attr.onsuccess = Backend::onSuccess;
    attr.onerror = Backend::onError;
    attr.onprogress = Backend::onProgress;
    attr.onreadystatechange = Backend::onHeaders;
    // The deadlines are the transfer's own; the request's timeout only backs them up.
    attr.timeoutMSecs = static_cast<unsigned>((limits.connectTimeout + limits.timeout) * 1000.0 + 1000.0);
    t.connectTimer = emscripten_set_timeout(Backend::onConnectDeadline, limits.connectTimeout * 1000.0, &t);
    t.totalTimer = emscripten_set_timeout(Backend::onTotalDeadline, limits.timeout * 1000.0, &t);
    t.starting = true;
    emscripten_fetch_t* f = emscripten_fetch(&attr, d->url_.c_str());
    t.starting = false;
    if (t.ended)
        b.live.remove_if([&t](const Backend::Transfer& x) { return &x == &t; });
    else if (!f)
        Backend::end(t, Download::Outcome::Failed, "the browser could not start a transfer");
    else
        t.fetch = f;
    return d;
}

std::size_t Downloader::inFlight() const {
    return backend_->live.size();
}

void Downloader::waitIdle() {}

bool Downloader::Backend::checkAnswer(Transfer& t) {
    using O = Download::Outcome;
    t.answered = true;
    if (t.connectTimer) emscripten_clear_timeout(t.connectTimer);
    t.connectTimer = 0;
    const unsigned id = t.fetch->id;
    const DownloadLimits& limits = t.d->limits_;
    t.d->status_ = t.fetch->status;
    if (char* finalUrl = webFetchFinalUrl(id)) {
        const std::string to = finalUrl;
        std::free(finalUrl);
        if (!isWebUrl(to)) {
            end(t, O::Failed, "refused redirect to \"" + to + "\" (only http and https are followed)");
            return false;
        }
        if (limits.maxRedirects == 0 && webFetchRedirected(id)) {
            end(t, O::Failed, "refused redirect to \"" + to + "\" (no redirects are followed)");
            return false;
        }
    }
    if (t.fetch->status < 200 || t.fetch->status > 299) {
        end(t, O::Failed, "the server answered " + std::to_string(t.fetch->status));
        return false;
    }
    const double length = webFetchContentLength(id);
    if (length > static_cast<double>(limits.maxBytes)) {
        end(t, O::Failed, tooLarge(limits));
        return false;
    }
    return true;
}

void Downloader::Backend::onHeaders(emscripten_fetch_t* f) {
    Transfer& t = of(f);
    // A request that fails also passes through "done", with no status: that is the error's to say.
    if (!t.answered && f->readyState >= 2 && f->status != 0) checkAnswer(t);
}

void Downloader::Backend::onProgress(emscripten_fetch_t* f) {
    Transfer& t = of(f);
    if (!t.answered && !checkAnswer(t)) return;
    if (t.d->cancelled_.load()) return end(t, Download::Outcome::Failed, "the transfer was cancelled");
    const std::uint64_t received = f->dataOffset + f->numBytes;
    if (received > t.d->limits_.maxBytes) end(t, Download::Outcome::Failed, tooLarge(t.d->limits_));
}

void Downloader::Backend::onSuccess(emscripten_fetch_t* f) {
    using O = Download::Outcome;
    Transfer& t = of(f);
    if (!t.answered && !checkAnswer(t)) return;
    if (t.d->cancelled_.load()) return end(t, O::Failed, "the transfer was cancelled");
    if (f->numBytes > t.d->limits_.maxBytes) return end(t, O::Failed, tooLarge(t.d->limits_));
    t.d->bytes_ = f->numBytes;
    const std::size_t n = static_cast<std::size_t>(f->numBytes);
    if (n > 0 && std::fwrite(f->data, 1, n, t.part) != n)
        return end(t, O::WriteFailed,
                   "cannot write " + t.d->target_ + kPartialSuffix + ": " +
                       std::strerror(errno ? errno : EIO));
    end(t, O::Ok, {});
}

void Downloader::Backend::onError(emscripten_fetch_t* f) {
    Transfer& t = of(f);
    // An answer that is not 2xx arrives here whole; one that never came has status 0.
    if (!t.answered && f->status != 0 && !checkAnswer(t)) return;
    end(t, Download::Outcome::Failed,
        t.answered ? "the connection to " + t.d->url_ + " broke off"
                   : "cannot reach " + t.d->url_ + " (refused, unknown, or not allowed to this page)");
}

void Downloader::Backend::onConnectDeadline(void* p) {
    Transfer& t = *static_cast<Transfer*>(p);
    t.connectTimer = 0;
    if (!t.answered)
        end(t, Download::Outcome::Failed,
            "no answer from " + t.d->url_ + " within " + seconds(t.d->limits_.connectTimeout) + " s");
}

void Downloader::Backend::onTotalDeadline(void* p) {
    Transfer& t = *static_cast<Transfer*>(p);
    t.totalTimer = 0;
    end(t, Download::Outcome::Failed,
        "the transfer took longer than " + seconds(t.d->limits_.timeout) + " s");
}

void Downloader::Backend::end(Transfer& t, Download::Outcome outcome, std::string error) {
    if (t.connectTimer) emscripten_clear_timeout(t.connectTimer);
    if (t.totalTimer) emscripten_clear_timeout(t.totalTimer);
    if (emscripten_fetch_t* f = t.fetch) {
        t.fetch = nullptr;
        f->__attributes.onerror = nullptr; // closing a running fetch would report it once more
        webFetchAbort(f->id);
        emscripten_fetch_close(f);
    }
    std::shared_ptr<Download> d = std::move(t.d);
    std::FILE* part = t.part;
    t.ended = true;
    if (!t.starting) t.owner->live.remove_if([&t](const Transfer& x) { return &x == &t; });
    settle(*d, part, outcome, std::move(error));
}

} // namespace eng
