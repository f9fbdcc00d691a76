#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

class Texture;

// One decoded picture: RGBA rows from the bottom (as textures keep them) and its time in seconds
// from the start of playback, growing on across loops.
struct VideoFrame {
    double time = 0;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// Decodes a video file on its own thread, a few frames ahead, into a small bounded queue; the
// owner takes the frames that are due. Never blocks its owner unless asked to wait, and then only
// for a bounded time: every read of the file has a deadline, and stop() leaves a thread that
// does not end in time to end on its own. In a browser the page's <video> element decodes on the
// browser's own threads instead: a frame taken is the element's newest picture, its pixels kept
// on the GPU, and no thread is made here.
class VideoDecoder {
public:
    enum class State { Opening, Playing, Ended, Failed };
    static constexpr std::size_t cQUEUE = 4;
    static constexpr double cSTOP_SECONDS = 2;

    VideoDecoder();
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
    // Puts the picture take() gave into `texture`, made at the frame's size: its pixels, or in a
    // browser the element's picture, copied on the GPU.
    void show(const VideoFrame& frame, Texture& texture);

private:
    // What the thread and its owner share; a thread left behind by stop() keeps its own.
    struct Shared;
    static void run(std::shared_ptr<Shared> s, std::string path, bool loop, int maxSide);

    std::shared_ptr<Shared> s_;
    std::thread thread_;
};

// Opens `path` the way the decoder does and decodes its first picture, on the calling thread and
// within a few seconds: false with `error` saying why it would not play.
bool checkVideo(const std::string& path, std::string& error);

} // namespace eng
