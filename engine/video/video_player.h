#pragma once
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/video/video_decoder.h"

namespace eng {

class SpriteRenderer;
class Texture;

// Plays a video file into a texture at the file's own frame rate, silently, looping by default.
// Decoding runs ahead on its own thread; a frame only takes the pictures that are due. A file that
// cannot be played is one log line and a player that shows nothing.
class VideoPlayer : public Component {
public:
    std::string url; // a file path
    bool isLooping = true;
    Ref<SpriteRenderer> targetSprite; // shows the texture once the first picture is in

    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    bool failed() const { return failed_; }
    // None until the first picture has arrived.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    long framesShown() const { return framesShown_; }
    double clock() const { return clock_; }
    double frameRate() const { return decoder_.frameRate(); }

    // Headless runs wait for the picture that is due, so that a run is the same every time.
    static void setLockstep(bool on);
    static bool lockstep();

    void update() override;
    void onDestroy() override { stop(); }

private:
    VideoDecoder decoder_;
    std::shared_ptr<Texture> texture_;
    VideoFrame frame_;
    double clock_ = 0;
    long framesShown_ = 0;
    bool playing_ = false, failed_ = false;
};

} // namespace eng
