/*
 * Runs FFmpeg on one worker thread per decoder and hands the pictures over through a bounded
 * queue. start() launches run(), which opens the file, reads packets, converts each decoded frame
 * to RGBA and gives it to push(), which blocks while the queue is full. The owner's take() empties
 * the queue by the clock and so wakes the worker. Queue, state, error, frame rate and quit flag
 * are shared under mutex_; FFmpeg's objects belong to the worker alone. stop() joins the worker,
 * so it must be called from another thread.
 */
#include "engine/video/video_decoder.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/video/ffmpeg_library.h"

namespace eng {
namespace {

// Only called once the library is open: every decoder opens it before its first call.
const FfmpegLibrary& av() {
    std::string unused;
    return *ffmpegLibrary(unused);
}

std::string avError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {0};
    av().av_strerror(code, buf, sizeof buf);
    return buf;
}

// FFmpeg's objects, each freed with its own call whatever path the decoding takes.
struct FormatFree {
    // FFmpeg wants the pointer's address so that it can null it. Here that nulls only the
    // parameter, which is enough, as the unique_ptr gives up its own copy.
    void operator()(AVFormatContext* p) const { av().avformat_close_input(&p); }
};
struct CodecFree {
    void operator()(AVCodecContext* p) const { av().avcodec_free_context(&p); }
};
struct FrameFree {
    void operator()(AVFrame* p) const { av().av_frame_free(&p); }
};
struct PacketFree {
    void operator()(AVPacket* p) const { av().av_packet_free(&p); }
};
struct ScaleFree {
    void operator()(SwsContext* p) const { av().sws_freeContext(p); }
};

} // namespace

// The worker uses this object's members, so it has to be joined before they are destroyed.
VideoDecoder::~VideoDecoder() { stop(); }

void VideoDecoder::start(std::string path, bool loop, int maxSide) {
    // Joining the old worker first keeps it from writing into the state reset below, and assigning
    // to a thread that is still joinable would end the program.
    stop();
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = false;
    queue_.clear();
    error_.clear();
    frameRate_ = 0;
    state_ = State::Opening;
    thread_ = std::thread([this, path = std::move(path), loop, maxSide] { run(path, loop, maxSide); });
}

void VideoDecoder::stop() {
    {
        // Set under the mutex so that a push() about to wait cannot miss it. The lock is dropped
        // before the join, because the worker needs the mutex to finish.
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.clear();
    // Failed is left as it is, so the owner can still read the reason after stopping.
    if (state_ == State::Opening || state_ == State::Playing) state_ = State::Ended;
}

VideoDecoder::State VideoDecoder::state() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return state_;
}

std::string VideoDecoder::error() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return error_;
}

double VideoDecoder::frameRate() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return frameRate_;
}

std::size_t VideoDecoder::queued() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

bool VideoDecoder::take(double clock, VideoFrame& out, bool wait) {
    std::unique_lock<std::mutex> lock(mutex_);
    bool got = false;
    // One deadline for the whole call: frames arriving meanwhile do not extend the two seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;) {
        // Each due frame replaces the one before. With frames at 0.00, 0.04, 0.08 and 0.12 and a
        // clock of 0.10, the caller gets 0.08 and 0.12 stays queued. The tiny slack absorbs
        // rounding when a stamp equals the clock.
        while (!queue_.empty() && queue_.front().time <= clock + 1e-9) {
            out = std::move(queue_.front());
            queue_.pop_front();
            got = true;
        }
        changed_.notify_all(); // room for the thread
        // A frame left in the queue lies after the clock, and times only grow, so nothing due can
        // still be on its way.
        const bool settled = !queue_.empty() || state_ == State::Ended || state_ == State::Failed;
        if (!wait || settled) return got;
        if (changed_.wait_until(lock, deadline) == std::cv_status::timeout) return got;
    }
}

bool VideoDecoder::push(VideoFrame&& f) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Holds the worker back while the queue is full, which bounds the memory; stop() also ends
    // this wait through quit_.
    changed_.wait(lock, [this] { return quit_ || queue_.size() < cQUEUE; });
    if (quit_) return false;
    queue_.push_back(std::move(f));
    state_ = State::Playing;
    changed_.notify_all();
    return true;
}

void VideoDecoder::fail(std::string why) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Message and state change under one lock, so whoever sees Failed also finds its reason.
    error_ = std::move(why);
    state_ = State::Failed;
    changed_.notify_all();
}

void VideoDecoder::run(std::string path, bool loop, int maxSide) {
    std::string missing;
    if (!ffmpegLibrary(missing)) return fail("cannot play " + path + ": " + missing);
    AVFormatContext* rawFormat = nullptr;
    int rc = av().avformat_open_input(&rawFormat, path.c_str(), nullptr, nullptr);
    if (rc < 0) return fail("cannot open " + path + ": " + avError(rc));
    // Ownership starts only after a successful open, since FFmpeg frees the context itself when
    // opening fails.
    std::unique_ptr<AVFormatContext, FormatFree> format(rawFormat);
    if ((rc = av().avformat_find_stream_info(format.get(), nullptr)) < 0)
        return fail("cannot read " + path + ": " + avError(rc));
    const AVCodec* codec = nullptr;
    const int index = av().av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (index < 0 || !codec) return fail(path + " holds no video that can be decoded");
    AVStream* stream = format->streams[index];
    std::unique_ptr<AVCodecContext, CodecFree> dec(av().avcodec_alloc_context3(codec));
    if (!dec) return fail("out of memory opening " + path);
    av().avcodec_parameters_to_context(dec.get(), stream->codecpar);
    dec->thread_count = 1; // this thread is the decoder's one worker
    if ((rc = av().avcodec_open2(dec.get(), codec, nullptr)) < 0) return fail("cannot decode " + path + ": " + avError(rc));
    if (dec->width <= 0 || dec->height <= 0) return fail(path + " has no picture size");

    AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    const double fps = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 25.0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        frameRate_ = fps;
    }
    // Only ever shrinks, keeping the proportions: 2048x1024 with a limit of 512 gives 0.25 and
    // 512x256. The floor of 1 below keeps a very thin picture from losing a side.
    const double scale = std::min(1.0, static_cast<double>(maxSide) / std::max(dec->width, dec->height));
    const int w = std::max(1, static_cast<int>(dec->width * scale)), h = std::max(1, static_cast<int>(dec->height * scale));
    std::unique_ptr<SwsContext, ScaleFree> sws;
    std::unique_ptr<AVFrame, FrameFree> frame(av().av_frame_alloc());
    std::unique_ptr<AVPacket, PacketFree> packet(av().av_packet_alloc());
    if (!frame || !packet) return fail("out of memory decoding " + path);

    const double timeBase = av_q2d(stream->time_base);
    const std::int64_t startPts = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    // lastTime starts below zero so that a first frame at time 0 counts as later than it.
    double loopOffset = 0, lastTime = -1;
    long decoded = 0, decodedThisLoop = 0;

    auto emit = [&]() -> bool {
        const AVPixelFormat src = static_cast<AVPixelFormat>(frame->format);
        // The call may free the context it is given or return the same one, so the unique_ptr must
        // let go first or it would be freed twice. Asking per frame also follows a change of size
        // or format within the stream.
        sws.reset(av().sws_getCachedContext(sws.release(), frame->width, frame->height, src, w, h, AV_PIX_FMT_RGBA,
                                       SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!sws) {
            fail("cannot convert the pictures of " + path);
            return false;
        }
        VideoFrame out;
        out.width = w;
        out.height = h;
        out.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        // Written bottom row first: a negative stride flips the picture into texture order.
        std::uint8_t* dst[4] = {out.rgba.data() + static_cast<std::size_t>(h - 1) * static_cast<std::size_t>(w) * 4,
                                nullptr, nullptr, nullptr};
        int dstStride[4] = {-w * 4, 0, 0, 0};
        av().sws_scale(sws.get(), frame->data, frame->linesize, 0, frame->height, dst, dstStride);
        const std::int64_t pts = frame->best_effort_timestamp;
        // Stamps count from the stream's own start. A frame without one is placed by its number:
        // the third at 25 frames a second gets 2 / 25 = 0.08.
        double t = pts != AV_NOPTS_VALUE ? static_cast<double>(pts - startPts) * timeBase
                                         : static_cast<double>(decodedThisLoop) / fps;
        t += loopOffset;
        if (t <= lastTime) t = lastTime + 1.0 / fps; // keep time moving on damaged stamps
        lastTime = t;
        out.time = t;
        ++decoded;
        ++decodedThisLoop;
        return push(std::move(out));
    };
    auto drain = [&]() -> int { // 1 frames flowing, 0 needs input, -1 stop
        // One packet may yield no frame or several, so the decoder is emptied before it gets more
        // input.
        for (;;) {
            int r = av().avcodec_receive_frame(dec.get(), frame.get());
            if (r == AVERROR(EAGAIN)) return 0;
            if (r == AVERROR_EOF) return 2;
            if (r < 0) {
                fail("cannot decode " + path + ": " + avError(r));
                return -1;
            }
            const bool ok = emit();
            av().av_frame_unref(frame.get());
            if (!ok) return -1;
        }
    };

    for (;;) {
        {
            // push() notices a stop only when there is a frame to hand over; this check also
            // covers stretches of packets that give none.
            std::lock_guard<std::mutex> lock(mutex_);
            if (quit_) return;
        }
        rc = av().av_read_frame(format.get(), packet.get());
        if (rc >= 0) {
            if (packet->stream_index == index) {
                const int s = av().avcodec_send_packet(dec.get(), packet.get());
                av().av_packet_unref(packet.get());
                if (s < 0 && s != AVERROR(EAGAIN)) return fail("cannot decode " + path + ": " + avError(s));
                if (drain() < 0) return;
            } else {
                av().av_packet_unref(packet.get());
            }
            continue;
        }
        if (rc != AVERROR_EOF) return fail("cannot read " + path + ": " + avError(rc));
        av().avcodec_send_packet(dec.get(), nullptr); // flush the frames still inside the decoder
        if (drain() < 0) return;
        if (decoded == 0) return fail(path + " holds no picture that can be decoded");
        // A pass that gave no frame ends playback even when looping, or the loop would spin
        // without ever waiting in push().
        if (!loop || decodedThisLoop == 0) {
            std::lock_guard<std::mutex> lock(mutex_);
            state_ = State::Ended;
            changed_.notify_all();
            return;
        }
        // The next pass begins one frame after the last picture: at 25 frames a second, a last
        // time of 1.96 makes its first stamp 2.00.
        loopOffset = lastTime + 1.0 / fps;
        decodedThisLoop = 0;
        // Once drained, the decoder takes no more packets until it is flushed.
        av().avcodec_flush_buffers(dec.get());
        if ((rc = av().av_seek_frame(format.get(), index, startPts, AVSEEK_FLAG_BACKWARD)) < 0)
            return fail("cannot loop " + path + ": " + avError(rc));
    }
}

} // namespace eng
