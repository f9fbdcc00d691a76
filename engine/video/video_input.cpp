/*
 * Opens one MP4 file with FFmpeg and hands out its video pictures one at a time. open() has to
 * succeed before next(), rewind() or startPts(), since these use the decoder and stream it sets
 * up. FFmpeg gets its bytes through onRead and onSeek over a file descriptor this object owns, and
 * it polls onInterrupt, which compares the clock with deadline_ and looks at the quit flag. next()
 * takes pictures out of the decoder and feeds it packets whenever it runs dry.
 */
#include "engine/video/video_input.h"

#include <cerrno>
#include <unistd.h>

#include "engine/core/files.h"
#include "engine/video/ffmpeg_library.h"
#include "engine/video/mp4_outline.h"

namespace eng {
namespace {

// The longest any one open or read may take; a local file needs milliseconds.
constexpr double cCALL_SECONDS = 5;
// The containers we serve (FFmpeg's one demuxer for all of them), and the codecs inside them.
constexpr const char* cFORMATS = "mov,mp4,m4a,3gp,3g2,mj2";
constexpr const char* cCODECS = "h264,mpeg4";
constexpr int cIO_BUFFER = 32 * 1024;

// Nothing a file names is ever opened: no playlists, no external tracks.
int refuseNested(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    return AVERROR(EPERM);
}

// Owns an FFmpeg option dictionary for one call. The open calls take out the entries they use and
// leave the rest in dict, so the destructor frees whatever is there on return, error paths
// included. set() returns the object itself so that options can be chained.
struct Options {
    AVDictionary* dict = nullptr;
    ~Options() { av().av_dict_free(&dict); }
    Options& set(const char* k, const char* v) {
        av().av_dict_set(&dict, k, v, 0);
        return *this;
    }
};

} // namespace

// Closing the format context comes before freeing io_, which it still points to as pb, and the
// descriptor goes last because io_ reads from it. The buffer is freed through io_->buffer, as
// FFmpeg may have replaced the one allocated in open(). The null checks let a half-finished open()
// be torn down, and keep av() untouched when the library never loaded.
VideoInput::~VideoInput() {
    if (packet_) av().av_packet_free(&packet_);
    if (dec_) av().avcodec_free_context(&dec_);
    if (format_) av().avformat_close_input(&format_); // leaves our own reader alone
    if (io_) {
        av().av_free(io_->buffer);
        av().avio_context_free(&io_);
    }
    if (fd_ >= 0) ::close(fd_);
}

std::chrono::steady_clock::time_point VideoInput::after(double seconds) {
    return std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                  std::chrono::duration<double>(seconds));
}

void VideoInput::setDeadline(double seconds) {
    deadline_ = after(seconds);
    fixedDeadline_ = true;
}

void VideoInput::arm() {
    if (!fixedDeadline_) deadline_ = after(cCALL_SECONDS);
}

// FFmpeg gives AVERROR_EXIT when onInterrupt says stop, both for a quit and for a passed deadline;
// with the quit flag unset or null, it is put down to the deadline.
std::string VideoInput::reason(int code) const {
    if (code == AVERROR_EXIT && !(quit_ && quit_->load())) return "it took too long";
    return avError(code);
}

int VideoInput::onInterrupt(void* self) {
    const auto* in = static_cast<const VideoInput*>(self);
    return (in->quit_ && in->quit_->load()) || std::chrono::steady_clock::now() > in->deadline_ ? 1 : 0;
}

int VideoInput::onRead(void* self, std::uint8_t* buf, int size) {
    auto* in = static_cast<VideoInput*>(self);
    for (;;) {
        // A signal can interrupt the read before any byte arrives (EINTR), so that case tries
        // again; the end of the file, 0 from read(), has to become AVERROR_EOF.
        const ssize_t n = ::read(in->fd_, buf, static_cast<std::size_t>(size));
        if (n > 0) return static_cast<int>(n);
        if (n == 0) return AVERROR_EOF;
        if (errno != EINTR) return AVERROR(errno);
    }
}

std::int64_t VideoInput::onSeek(void* self, std::int64_t offset, int whence) {
    auto* in = static_cast<VideoInput*>(self);
    // AVSEEK_SIZE asks for the file's length and must not move the position; AVSEEK_FORCE is a
    // flag lseek() does not know, so it is masked off below.
    if (whence & AVSEEK_SIZE) return in->size_;
    const off_t at = ::lseek(in->fd_, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : static_cast<std::int64_t>(at);
}

bool VideoInput::open(const std::string& path, std::string& error) {
    path_ = path;
    std::string missing;
    if (!ffmpegLibrary(missing)) {
        error = "cannot play " + path + ": " + missing;
        return false;
    }
    fd_ = openRegularFile(path, cMAX_VIDEO_BYTES, error);
    if (fd_ < 0) return false;
    size_ = ::lseek(fd_, 0, SEEK_END);
    ::lseek(fd_, 0, SEEK_SET);
    auto* buffer = static_cast<unsigned char*>(av().av_malloc(cIO_BUFFER));
    if (buffer) io_ = av().avio_alloc_context(buffer, cIO_BUFFER, 0, this, onRead, nullptr, onSeek);
    if (!io_) av().av_free(buffer);
    format_ = av().avformat_alloc_context();
    packet_ = av().av_packet_alloc();
    if (!io_ || !format_ || !packet_) {
        error = "out of memory opening " + path;
        return false;
    }
    format_->pb = io_;
    format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    format_->interrupt_callback = {onInterrupt, this};
    format_->io_open = refuseNested;
    Options opts;
    opts.set("format_whitelist", cFORMATS).set("protocol_whitelist", "file").set("codec_whitelist", cCODECS);
    opts.set("enable_drefs", "0").set("use_absolute_path", "0");
    arm();
    // On failure FFmpeg frees the context (not our reader).
    int rc = av().avformat_open_input(&format_, "", av().av_find_input_format("mov"), &opts.dict);
    // The failed call has also set format_ to null, so the destructor does not close it a second
    // time.
    if (rc < 0) {
        error = "cannot open " + path + ": " + reason(rc);
        return false;
    }
    arm();
    if ((rc = av().avformat_find_stream_info(format_, nullptr)) < 0) {
        error = "cannot read " + path + ": " + reason(rc);
        return false;
    }
    const AVCodec* codec = nullptr;
    index_ = av().av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (index_ < 0 || !codec) {
        error = path + " holds no video that can be decoded";
        return false;
    }
    stream_ = format_->streams[index_];
    const AVCodecParameters* par = stream_->codecpar;
    if (par->width > cMAX_VIDEO_SIDE || par->height > cMAX_VIDEO_SIDE) {
        error = path + " has pictures of " + std::to_string(par->width) + " x " +
                std::to_string(par->height) + ", larger than " + std::to_string(cMAX_VIDEO_SIDE) +
                " on a side";
        return false;
    }
    dec_ = av().avcodec_alloc_context3(codec);
    if (!dec_) {
        error = "out of memory opening " + path;
        return false;
    }
    av().avcodec_parameters_to_context(dec_, par);
    dec_->thread_count = 1; // the caller's thread is the decoder's one worker
    Options codecOpts;
    codecOpts.set("codec_whitelist", cCODECS)
        .set("max_pixels", std::to_string(cMAX_VIDEO_SIDE * cMAX_VIDEO_SIDE).c_str());
    if ((rc = av().avcodec_open2(dec_, codec, &codecOpts.dict)) < 0) {
        error = "cannot decode " + path + ": " + reason(rc);
        return false;
    }
    if (dec_->width <= 0 || dec_->height <= 0) {
        error = path + " has no picture size";
        return false;
    }
    return true;
}

int VideoInput::next(AVFrame* frame, std::string& error) {
    for (;;) {
        const int r = av().avcodec_receive_frame(dec_, frame);
        if (r >= 0) {
            // The size checked in open() comes from the stream's parameters; the pictures can
            // change size midway, so each one is checked again.
            if (frame->width > cMAX_VIDEO_SIDE || frame->height > cMAX_VIDEO_SIDE) {
                error = path_ + " changes to pictures larger than " + std::to_string(cMAX_VIDEO_SIDE) +
                        " on a side";
                return -1;
            }
            return 1;
        }
        if (r == AVERROR_EOF) return 0;
        if (r != AVERROR(EAGAIN)) {
            error = "cannot decode " + path_ + ": " + reason(r);
            return -1;
        }
        arm();
        const int rc = av().av_read_frame(format_, packet_);
        if (rc == AVERROR_EOF) {
            // A null packet puts the decoder into draining: it gives its remaining pictures and
            // then AVERROR_EOF, which ends the loop above. flushed_ keeps it to one such packet
            // per pass through the file.
            if (flushed_) return 0;
            av().avcodec_send_packet(dec_, nullptr); // the pictures still inside the decoder
            flushed_ = true;
            continue;
        }
        if (rc < 0) {
            error = "cannot read " + path_ + ": " + reason(rc);
            return -1;
        }
        if (packet_->stream_index == index_) {
            const int s = av().avcodec_send_packet(dec_, packet_);
            av().av_packet_unref(packet_);
            if (s < 0 && s != AVERROR(EAGAIN)) {
                error = "cannot decode " + path_ + ": " + reason(s);
                return -1;
            }
        } else {
            av().av_packet_unref(packet_);
        }
    }
}

bool VideoInput::rewind(std::string& error) {
    // Flushing takes the decoder out of draining so that it accepts packets again. flushed_ is
    // cleared with it, or the next pass would end without the pictures still held in the decoder.
    // The backward flag picks a keyframe at or before the start.
    av().avcodec_flush_buffers(dec_);
    flushed_ = false;
    arm();
    const int rc = av().av_seek_frame(format_, index_, startPts(), AVSEEK_FLAG_BACKWARD);
    if (rc < 0) error = "cannot loop " + path_ + ": " + reason(rc);
    return rc >= 0;
}

std::int64_t VideoInput::startPts() const {
    return stream_->start_time != AV_NOPTS_VALUE ? stream_->start_time : 0;
}

} // namespace eng
