#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

// One decoded picture: RGBA rows from the bottom (as textures keep them) and its time in seconds
// from the start of playback, growing on across loops.
struct VideoFrame {
    double time = 0;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// Decodes a video file on its own thread, a few frames ahead, into a small bounded queue; the
// owner takes the frames that are due. Never blocks its owner unless asked to wait.
class VideoDecoder {
public:
    enum class State { Opening, Playing, Ended, Failed };
    static constexpr std::size_t cQUEUE = 4;

    VideoDecoder() = default;
    ~VideoDecoder(); // stops the thread and frees everything
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Starts decoding `path`; pictures larger than `maxSide` on a side are scaled down.
    void start(std::string path, bool loop, int maxSide = 512);
    void stop();

    State state() const;
    std::string error() const; // why it failed
    double frameRate() const;
    std::size_t queued() const;

    // Moves the latest frame due at `clock` into `out` and drops the older ones; false when none
    // is due. With `wait`, first waits (bounded) until the frame after `clock` is decoded or the
    // video has ended, so that what is due does not depend on how fast the thread ran.
    bool take(double clock, VideoFrame& out, bool wait);

private:
    void run(std::string path, bool loop, int maxSide);
    bool push(VideoFrame&& f); // false when asked to stop
    void fail(std::string why);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<VideoFrame> queue_;
    State state_ = State::Ended;
    std::string error_;
    double frameRate_ = 0;
    bool quit_ = false;
    std::thread thread_;
};

} // namespace eng
