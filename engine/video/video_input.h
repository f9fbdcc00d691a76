#pragma once
// One video file opened the one way the game reads video: as an MP4/QuickTime file from a regular
// file on disk, through the engine's own reads, so the bytes never choose the demuxer, a protocol
// or another file to open. Every open and read has a deadline and gives up when asked to stop.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace eng {

class VideoInput {
public:
    // Polled by every blocking FFmpeg call; may be null.
    explicit VideoInput(const std::atomic<bool>* quit) : quit_(quit) {}
    ~VideoInput();
    VideoInput(const VideoInput&) = delete;
    VideoInput& operator=(const VideoInput&) = delete;

    // The calls below fail once `seconds` have passed from now (the default for each open and read).
    void setDeadline(double seconds);
    bool open(const std::string& path, std::string& error);
    // The next decoded picture into `frame`: 1 a picture, 0 the end of the file, -1 failed.
    int next(AVFrame* frame, std::string& error);
    // Back to the first picture, for looping.
    bool rewind(std::string& error);

    AVCodecContext* decoder() const { return dec_; }
    AVStream* stream() const { return stream_; }
    std::int64_t startPts() const;

private:
    static int onInterrupt(void* self);
    static int onRead(void* self, std::uint8_t* buf, int size);
    static std::int64_t onSeek(void* self, std::int64_t offset, int whence);
    static std::chrono::steady_clock::time_point after(double seconds);
    void arm();
    std::string reason(int code) const; // an FFmpeg failure in words // sets the per-call deadline unless the
                                        // caller set one for the whole job

    const std::atomic<bool>* quit_;
    std::chrono::steady_clock::time_point deadline_{};
    bool fixedDeadline_ = false;
    std::string path_;
    int fd_ = -1;
    std::int64_t size_ = 0;
    AVIOContext* io_ = nullptr;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* dec_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVStream* stream_ = nullptr;
    int index_ = -1;
    bool flushed_ = false;
};

} // namespace eng
