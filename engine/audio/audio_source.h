#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"

namespace eng {

// Plays one clip at a time on a channel of the audio system. The source keeps the play state
// itself and advances it after every frame's updates by the real frame time times the pitch
// (audio does not follow the time scale), so it behaves the same on every backend: a clip that
// does not loop ends at its length, a paused one keeps its position, a delayed one starts once
// its delay has passed. Disabling the source or deactivating its object stops it.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip() const { return clip_; }
    // Stops what is playing and holds the new clip (or none).
    void setClip(std::shared_ptr<AudioClip> c);

    // Starts from the set position; a paused source resumes where it was; a playing one starts over.
    void play();
    // Starts after `seconds`; isPlaying is true while it waits.
    void playDelayed(float seconds);
    void pause();
    void unPause();
    // Stops and rewinds to the start.
    void stop();
    bool isPlaying() const { return state_ != State::Stopped && !paused_; }
    bool isPaused() const { return paused_; }

    bool loop() const { return loop_; }
    void setLoop(bool l);
    // 0..1.
    float volume() const { return volume_; }
    void setVolume(float v);
    // Playback rate, 0..3.
    float pitch() const { return pitch_; }
    void setPitch(float p);
    // Where it sounds, -1 (left) to 1 (right); 0, the middle, is the default.
    float panStereo() const { return pan_; }
    void setPanStereo(float p);
    bool mute() const { return mute_; }
    void setMute(bool m);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool p) { playOnAwake_ = p; }

    // Play position in seconds and in sample frames; setting it seeks (also before play).
    float time() const { return static_cast<float>(position_); }
    void setTime(float seconds);
    std::int64_t timeSamples() const;
    void setTimeSamples(std::int64_t frames);

    // Moves the play state on by `seconds` of real time; the frame does this after the updates.
    void advance(float seconds);

    void onEnable() override;
    void lateUpdate() override;
    void onDisable() override;
    void onDestroy() override;

private:
    enum class State { Stopped, Waiting, Playing };
    void startSound();
    // Plays the current state on the backend again (after a seek, a pitch or loop change).
    void refreshSound();
    void releaseChannel();
    int channel();
    float heardVolume() const { return mute_ ? 0.0f : volume_; }

    std::shared_ptr<AudioClip> clip_;
    State state_ = State::Stopped;
    bool paused_ = false;
    double position_ = 0; // seconds into the clip
    double delay_ = 0;    // seconds left before a delayed start
    bool loop_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    float pan_ = 0;
    bool mute_ = false;
    bool playOnAwake_ = false;
    int channel_ = -1;
    int channelGeneration_ = 0;
    bool restartOnResume_ = false; // loop or position changed while paused
};

} // namespace eng
