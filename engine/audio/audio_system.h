#pragma once
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace eng {

// The context's audio: the backend in use and its pool of channels. Null backend unless the
// application opens the device (openDevice), which it does only when it has a window.
class AudioSystem {
public:
    AudioSystem();
    ~AudioSystem();

    AudioBackend& backend() { return *backend_; }
    // Replaces the backend; every channel is stopped and free again.
    void setBackend(std::unique_ptr<AudioBackend> b);
    // Tries the SDL2 audio device; on failure logs a warning and keeps the null backend.
    bool openDevice(int channels = 32);
    // The same on a thread of its own, as opening a device can take a tenth of a second. It
    // touches no audio system, so the thread that starts SDL may start it too. SDL's display and
    // events must already be up (they are counted, unguarded, by both).
    struct OpenedDevice {
        std::unique_ptr<AudioBackend> backend;
        std::string error;
    };
    static std::future<OpenedDevice> startOpeningDevice(int channels = 32);
    // The null backend plays until adoptDevice takes in what `opening` yields. The first sound to
    // start waits for it, so none is lost.
    void openDeviceInBackground(std::future<OpenedDevice> opening);
    // Takes in the device opened in the background once it is ready (with `wait`, waits for it).
    void adoptDevice(bool wait);

    // A free channel for a source about to sound, or -1 when all are busy (the source then
    // plays on silently and its state goes on as usual).
    int acquireChannel();
    void releaseChannel(int channel);
    int busyChannels() const;
    // Changes whenever the backend is replaced; channels taken before belong to the old one.
    int generation() const { return generation_; }

private:
    std::future<OpenedDevice> opening_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<bool> busy_;
    int generation_ = 0;
};

AudioSystem& audio();

} // namespace eng
