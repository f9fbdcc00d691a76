// The browser's build: the page plays the clip in a <video> element (muted, looping, inline)
// made from the file's bytes as a Blob address, and each new picture it presents is copied on the
// GPU into the player's texture. The element decodes on the browser's own threads; none is made
// here. What the game knows of the file before the browser sees it is its MP4 outline
// (mp4_outline.h): a file that is no whole MP4 of a codec the browser plays is refused with the
// reason, as the desktop's decoder refuses it, and so is an element that reports an error or
// yields no picture in time.
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "engine/video/mp4_outline.h"
#include "engine/video/video_decoder.h"

namespace eng {
namespace {

// How long an element may take to show its first picture, counted only while the game runs.
constexpr int cFIRST_PICTURE_MS = 10000;

// The page's side. Module.tollimereVideos holds each element by its id (never 0): the element, its
// Blob address, its state (0 opening, 1 showing pictures, 2 ended, 3 failed, as State), why it
// failed, and the pictures it has presented (requestVideoFrameCallback's count where the browser
// has it, else a change of currentTime).
// clang-format off
EM_JS(int, webVideoOpen, (const std::uint8_t* bytes, int size, int loop, int firstPictureMs), {
    if (typeof document !== "object") return 0;
    const all = Module.tollimereVideos || (Module.tollimereVideos = {next: 1, byId: {}});
    const id = all.next++;
    const v = document.createElement("video");
    const e = {v: v, url: URL.createObjectURL(new Blob([HEAPU8.slice(bytes, bytes + size)], {type: "video/mp4"})),
               state: 0, error: "", presented: 0, taken: -1, takenTime: -1, waited: 0, polled: performance.now(),
               limit: firstPictureMs, canvas: null, gestures: null};
    const fail = why => { if (e.state !== 3) { e.state = 3; e.error = why; v.pause(); } };
    v.muted = true;
    v.defaultMuted = true;
    v.playsInline = true;
    v.setAttribute("muted", "");
    v.setAttribute("playsinline", "");
    v.setAttribute("webkit-playsinline", "");
    v.disablePictureInPicture = true;
    v.disableRemotePlayback = true;
    v.loop = loop !== 0;
    v.preload = "auto";
    v.addEventListener("error", () => {
        const m = v.error;
        fail("the browser cannot play it (" + (m ? (m.message || "media error " + m.code) : "an unknown error") + ")");
    });
    v.addEventListener("loadedmetadata", () => {
        if (v.videoWidth > 4096 || v.videoHeight > 4096)
            fail("it has pictures of " + v.videoWidth + " x " + v.videoHeight + ", larger than 4096 on a side");
    });
    v.addEventListener("ended", () => { if (!v.loop && e.state === 1) e.state = 2; });
    if (typeof v.requestVideoFrameCallback === "function") {
        const onFrame = () => { ++e.presented; if (all.byId[id] === e) v.requestVideoFrameCallback(onFrame); };
        v.requestVideoFrameCallback(onFrame);
    }
    // A browser that wants a gesture before playing even a muted video plays it at the next one;
    // the first picture shows before that.
    const play = () => {
        const p = v.play();
        if (p && p.catch) p.catch(err => {
            if (!err || err.name !== "NotAllowedError" || e.gestures) return;
            e.gestures = () => { if (all.byId[id] === e) play(); };
            for (const g of ["pointerdown", "touchend", "keydown"]) document.addEventListener(g, e.gestures, {capture: true, once: true});
        });
    };
    v.src = e.url;
    all.byId[id] = e;
    play();
    return id;
});

EM_JS(int, webVideoPoll, (int id, int* size), {
    const e = Module.tollimereVideos && Module.tollimereVideos.byId[id];
    if (!e) return 3;
    const v = e.v, now = performance.now();
    // A page that was hidden, or a game that stood still, does not count against the clip.
    e.waited += Math.min(now - e.polled, 250);
    e.polled = now;
    if (e.state === 0 && v.readyState >= 2 && v.videoWidth > 0 && v.videoHeight > 0) e.state = 1;
    if (e.state === 0 && e.waited > e.limit) {
        e.state = 3;
        e.error = "it yields no picture within " + e.limit / 1000 + " s";
        v.pause();
    }
    HEAP32[size >> 2] = v.videoWidth;
    HEAP32[(size >> 2) + 1] = v.videoHeight;
    return e.state;
});

// Whether the element has presented a picture since the last one taken; its time in *at.
EM_JS(int, webVideoNewPicture, (int id, double* at), {
    const e = Module.tollimereVideos && Module.tollimereVideos.byId[id];
    if (!e || (e.state !== 1 && e.state !== 2)) return 0;
    const t = e.v.currentTime;
    const fresh = e.taken < 0 || (e.presented > 0 ? e.presented !== e.taken : t !== e.takenTime);
    if (!fresh) return 0;
    e.taken = e.presented;
    e.takenTime = t;
    HEAPF64[at >> 3] = t;
    return 1;
});

// Into the texture bound on TEXTURE_2D, rows from the bottom; through a canvas where the picture
// is scaled down.
EM_JS(void, webVideoCopy, (int id, int width, int height), {
    const e = Module.tollimereVideos && Module.tollimereVideos.byId[id];
    if (!e) return;
    let source = e.v;
    if (e.v.videoWidth !== width || e.v.videoHeight !== height) {
        const c = e.canvas || (e.canvas = document.createElement("canvas"));
        if (c.width !== width || c.height !== height) { c.width = width; c.height = height; }
        c.getContext("2d").drawImage(e.v, 0, 0, width, height);
        source = c;
    }
    GLctx.pixelStorei(GLctx.UNPACK_FLIP_Y_WEBGL, true);
    GLctx.texSubImage2D(GLctx.TEXTURE_2D, 0, 0, 0, GLctx.RGBA, GLctx.UNSIGNED_BYTE, source);
    GLctx.pixelStorei(GLctx.UNPACK_FLIP_Y_WEBGL, false);
});

EM_JS(char*, webVideoError, (int id), {
    const e = Module.tollimereVideos && Module.tollimereVideos.byId[id];
    return allocateUTF8(e ? e.error : "the video element is gone");
});

EM_JS(void, webVideoClose, (int id), {
    const all = Module.tollimereVideos;
    const e = all && all.byId[id];
    if (!e) return;
    delete all.byId[id];
    if (e.gestures) for (const g of ["pointerdown", "touchend", "keydown"]) document.removeEventListener(g, e.gestures, {capture: true});
    e.v.pause();
    e.v.removeAttribute("src");
    e.v.load();
    URL.revokeObjectURL(e.url);
});

EM_JS(int, webCanPlayVideo, (const char* codecs), {
    if (typeof document !== "object") return -1;
    return document.createElement("video").canPlayType("video/mp4; codecs=\"" + UTF8ToString(codecs) + "\"") !== "" ? 1 : 0;
});
// clang-format on

// The file read whole (the bytes the page is given) and known to be an MP4 clip this browser
// plays; false with `error` saying why it would not play.
bool readClip(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    if (!readFileLimited(path, cMAX_VIDEO_BYTES, bytes, error)) return false;
    Mp4Outline outline;
    std::string why;
    if (!readMp4Outline(bytes.data(), bytes.size(), outline, why)) {
        error = "cannot open " + path + ": " + why;
        return false;
    }
    const int playable = webCanPlayVideo(outline.codecs.c_str());
    if (playable <= 0) {
        error = "cannot play " + path + ": " +
                (playable < 0 ? std::string("video needs a page, and there is none")
                              : "this browser does not play its video (" + outline.codecs + ")");
        return false;
    }
    return true;
}

} // namespace

struct VideoDecoder::Shared {
    int element = 0; // the page's, 0 none
    State state = State::Ended;
    std::string error, path;
    int maxSide = 512;
    int width = 0, height = 0; // the element's pictures
};

VideoDecoder::VideoDecoder() : s_(std::make_shared<Shared>()) {}

VideoDecoder::~VideoDecoder() {
    stop();
}

void VideoDecoder::start(std::string path, bool loop, int maxSide) {
    stop();
    Shared& s = *s_;
    s = Shared();
    s.path = std::move(path);
    s.maxSide = std::max(1, maxSide);
    std::vector<std::uint8_t> bytes;
    if (!readClip(s.path, bytes, s.error)) {
        s.state = State::Failed;
        return;
    }
    s.element = webVideoOpen(bytes.data(), static_cast<int>(bytes.size()), loop ? 1 : 0, cFIRST_PICTURE_MS);
    s.state = State::Opening;
}

void VideoDecoder::stop() {
    Shared& s = *s_;
    if (s.element) webVideoClose(s.element);
    s.element = 0;
    if (s.state == State::Opening || s.state == State::Playing) s.state = State::Ended;
}

VideoDecoder::State VideoDecoder::state() const {
    Shared& s = *s_;
    if (!s.element) return s.state;
    int size[2] = {0, 0};
    const int st = webVideoPoll(s.element, size);
    s.width = size[0];
    s.height = size[1];
    if (st == 3) {
        char* why = webVideoError(s.element);
        s.error = "cannot play " + s.path + ": " + (why ? why : "");
        std::free(why);
        webVideoClose(s.element);
        s.element = 0;
        s.state = State::Failed;
    } else {
        s.state = st == 1 ? State::Playing : st == 2 ? State::Ended : State::Opening;
    }
    return s.state;
}

std::string VideoDecoder::error() const {
    return s_->error;
}

// The browser does not say; the element keeps the clip's own pace.
double VideoDecoder::frameRate() const {
    return 0;
}

std::size_t VideoDecoder::queued() const {
    return 0;
}

// The element's newest picture, whatever the clock: the browser plays the clip on its own clock
// and there is no waiting on it (a run in lockstep has no page).
bool VideoDecoder::take(double, VideoFrame& out, bool) {
    const State st = state();
    double at = 0;
    if ((st != State::Playing && st != State::Ended) || !s_->element || !webVideoNewPicture(s_->element, &at))
        return false;
    const Shared& s = *s_;
    const double scale =
        std::min(1.0, static_cast<double>(s.maxSide) / static_cast<double>(std::max(s.width, s.height)));
    out.time = at;
    out.width = std::max(1, static_cast<int>(s.width * scale));
    out.height = std::max(1, static_cast<int>(s.height * scale));
    out.rgba.clear();
    return true;
}

void VideoDecoder::show(const VideoFrame& frame, Texture& texture) {
    RenderSystem* rs = RenderSystem::live();
    const int element = s_->element;
    if (!rs || !element) return;
    rs->backend().writeTexture(texture.gpuId(), [&] { webVideoCopy(element, frame.width, frame.height); });
}

bool checkVideo(const std::string& path, std::string& error) {
    std::vector<std::uint8_t> bytes;
    return readClip(path, bytes, error);
}

} // namespace eng
