/*
 * Plays a clip by decoding it on a thread of its own and handing timed RGBA pictures to the caller
 * through a short queue. start() launches run(), which opens the input, scales each picture and
 * pushes it; take() removes those due by the caller's clock and so makes room for more. Both sides
 * work on one Shared block with a mutex and a condition variable, held by shared_ptr so that a
 * thread left behind by stop() still has valid memory. checkVideo() needs neither thread nor
 * queue.
 */
#include "engine/video/video_decoder.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "engine/render/texture.h"
#include "engine/video/ffmpeg_library.h"
#include "engine/video/video_input.h"

namespace eng {
namespace {

// A downloaded clip is checked within this time, however it is built.
constexpr double cCHECK_SECONDS = 10;

struct FrameFree {
    void operator()(AVFrame* p) const { av().av_frame_free(&p); }
};
struct ScaleFree {
    void operator()(SwsContext* p) const { av().sws_freeContext(p); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;

} // namespace

struct VideoDecoder::Shared {
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<VideoFrame> queue;
    State state = State::Ended;
    std::string error;
    double frameRate = 0;
    // Atomic because run() tests it without holding the mutex, and the input is given its address.
    std::atomic<bool> quit{false};
    bool finished = true; // no thread is working on this

    bool push(VideoFrame&& f) { // false when asked to stop
        std::unique_lock<std::mutex> lock(mutex);
        // A full queue blocks the decoding thread here, which keeps it from running ahead of
        // playback. A stop also ends the wait, and the picture in hand is then dropped.
        changed.wait(lock, [this] { return quit || queue.size() < cQUEUE; });
        if (quit) return false;
        queue.push_back(std::move(f));
        state = State::Playing;
        changed.notify_all();
        return true;
    }
    void fail(std::string why) {
        std::lock_guard<std::mutex> lock(mutex);
        error = std::move(why);
        state = State::Failed;
        changed.notify_all();
    }
};

VideoDecoder::VideoDecoder() : s_(std::make_shared<Shared>()) {}

VideoDecoder::~VideoDecoder() {
    stop();
}

void VideoDecoder::start(std::string path, bool loop, int maxSide) {
    stop();
    {
        std::lock_guard<std::mutex> lock(s_->mutex);
        s_->quit = false;
        s_->queue.clear();
        s_->error.clear();
        s_->frameRate = 0;
        s_->state = State::Opening;
        s_->finished = false;
    }
    thread_ = std::thread(run, s_, std::move(path), loop, maxSide);
}

void VideoDecoder::stop() {
    std::unique_lock<std::mutex> lock(s_->mutex);
    // Set under the mutex: otherwise push() could test quit just before the change, miss the
    // notification and go on sleeping.
    s_->quit = true;
    s_->changed.notify_all();
    if (thread_.joinable()) {
        // Waiting on the flag gives a time limit, which join() lacks. The flag is the last thing
        // run() sets, so the join that follows is short.
        const bool ended = s_->changed.wait_for(lock, std::chrono::duration<double>(cSTOP_SECONDS),
                                                [this] { return s_->finished; });
        lock.unlock();
        if (ended) {
            thread_.join();
        } else {
            // Stuck inside the library past every deadline: it ends on its own, with its own state.
            thread_.detach();
            // The next start() sets quit back to false, which would revive the old thread if it
            // shared this block. In the block left to it, quit stays true.
            s_ = std::make_shared<Shared>();
        }
        lock = std::unique_lock<std::mutex>(s_->mutex);
    }
    s_->queue.clear();
    if (s_->state == State::Opening || s_->state == State::Playing) s_->state = State::Ended;
}

VideoDecoder::State VideoDecoder::state() const {
    std::lock_guard<std::mutex> lock(s_->mutex);
    return s_->state;
}

std::string VideoDecoder::error() const {
    std::lock_guard<std::mutex> lock(s_->mutex);
    return s_->error;
}

double VideoDecoder::frameRate() const {
    std::lock_guard<std::mutex> lock(s_->mutex);
    return s_->frameRate;
}

std::size_t VideoDecoder::queued() const {
    std::lock_guard<std::mutex> lock(s_->mutex);
    return s_->queue.size();
}

bool VideoDecoder::take(double clock, VideoFrame& out, bool wait) {
    Shared& s = *s_;
    std::unique_lock<std::mutex> lock(s.mutex);
    bool got = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;) {
        // Pictures already overtaken are skipped and the latest one due wins: with 0.00, 0.04 and
        // 0.08 queued and a clock of 0.05, the result is 0.04 and 0.08 stays.
        while (!s.queue.empty() && s.queue.front().time <= clock + 1e-9) {
            out = std::move(s.queue.front());
            s.queue.pop_front();
            got = true;
        }
        s.changed.notify_all(); // room for the thread
        // A picture still queued is later than the clock, so nothing newer can be due; after an
        // end or a failure nothing more will come. Otherwise a waiting caller sleeps until the
        // thread pushes again or the deadline passes.
        const bool settled = !s.queue.empty() || s.state == State::Ended || s.state == State::Failed;
        if (!wait || settled) return got;
        if (s.changed.wait_until(lock, deadline) == std::cv_status::timeout) return got;
    }
}

void VideoDecoder::run(std::shared_ptr<Shared> sp, std::string path, bool loop, int maxSide) {
    Shared& s = *sp;
    // Runs on every way out of run(). Declared before the input, the frame and the scaler, it is
    // destroyed after them, so stop() sees `finished` only once those are gone.
    struct Finish {
        Shared& s;
        ~Finish() {
            std::lock_guard<std::mutex> lock(s.mutex);
            s.finished = true;
            s.changed.notify_all();
        }
    } finish{s};
    VideoInput in(&s.quit);
    std::string error;
    auto failUnlessStopped = [&] {
        if (!s.quit) s.fail(error);
    };
    if (!in.open(path, error)) return failUnlessStopped();
    const AVCodecContext* dec = in.decoder();
    const AVStream* stream = in.stream();

    AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    const double fps = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 25.0;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.frameRate = fps;
    }
    const double scale = std::min(1.0, static_cast<double>(maxSide) / std::max(dec->width, dec->height));
    const int w = std::max(1, static_cast<int>(dec->width * scale)),
              h = std::max(1, static_cast<int>(dec->height * scale));
    std::unique_ptr<SwsContext, ScaleFree> sws;
    FramePtr frame(av().av_frame_alloc());
    if (!frame) return s.fail("out of memory decoding " + path);

    const double timeBase = av_q2d(stream->time_base);
    const std::int64_t startPts = in.startPts();
    double loopOffset = 0, lastTime = -1;
    long decoded = 0, decodedThisLoop = 0;

    auto emit = [&]() -> bool {
        const AVPixelFormat src = static_cast<AVPixelFormat>(frame->format);
        // sws_getCachedContext either returns the context it is given or frees it and makes
        // another, as when the picture size changes midway. Ownership is therefore released first,
        // or the old one would be freed twice.
        sws.reset(av().sws_getCachedContext(sws.release(), frame->width, frame->height, src, w, h,
                                            AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!sws) {
            s.fail("cannot convert the pictures of " + path);
            return false;
        }
        VideoFrame out;
        out.width = w;
        out.height = h;
        out.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        // Written bottom row first: a negative stride flips the picture into texture order.
        std::uint8_t* dst[4] = {out.rgba.data() +
                                    static_cast<std::size_t>(h - 1) * static_cast<std::size_t>(w) * 4,
                                nullptr, nullptr, nullptr};
        int dstStride[4] = {-w * 4, 0, 0, 0};
        av().sws_scale(sws.get(), frame->data, frame->linesize, 0, frame->height, dst, dstStride);
        const std::int64_t pts = frame->best_effort_timestamp;
        // Times count from the clip's start. A picture without a stamp is placed by its number:
        // the third of a round at 25 fps gets 2 / 25 = 0.08.
        double t = pts != AV_NOPTS_VALUE ? static_cast<double>(pts - startPts) * timeBase
                                         : static_cast<double>(decodedThisLoop) / fps;
        t += loopOffset;
        if (t <= lastTime) t = lastTime + 1.0 / fps; // keep time moving on damaged stamps
        lastTime = t;
        out.time = t;
        ++decoded;
        ++decodedThisLoop;
        return s.push(std::move(out));
    };

    while (!s.quit) {
        const int got = in.next(frame.get(), error);
        if (got < 0) return failUnlessStopped();
        if (got > 0) {
            const bool ok = emit();
            av().av_frame_unref(frame.get());
            if (!ok) return;
            continue;
        }
        if (decoded == 0) return s.fail(path + " holds no picture that can be decoded");
        // A round that yields no picture ends the clip even when looping; it would otherwise
        // rewind for ever. Pictures still queued can be taken after the state becomes Ended.
        if (!loop || decodedThisLoop == 0) {
            std::lock_guard<std::mutex> lock(s.mutex);
            s.state = State::Ended;
            s.changed.notify_all();
            return;
        }
        // The next round starts one picture after the last, so time keeps rising: at 25 fps, a
        // last picture at 9.96 puts the new start at 10.00.
        loopOffset = lastTime + 1.0 / fps;
        decodedThisLoop = 0;
        if (!in.rewind(error)) return failUnlessStopped();
    }
}

void VideoDecoder::show(const VideoFrame& frame, Texture& texture) {
    texture.setPixels(frame.rgba);
}

bool checkVideo(const std::string& path, std::string& error) {
    VideoInput in(nullptr);
    in.setDeadline(cCHECK_SECONDS);
    if (!in.open(path, error)) return false;
    FramePtr frame(av().av_frame_alloc());
    if (!frame) {
        error = "out of memory decoding " + path;
        return false;
    }
    const int got = in.next(frame.get(), error);
    // Zero means the input ended before giving a picture, and next() is not relied on for a
    // message then; a negative result keeps the text it set.
    if (got == 0) error = path + " holds no picture that can be decoded";
    return got > 0;
}

} // namespace eng
