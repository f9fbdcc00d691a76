/*
 * Hands out the backend's channels by number and swaps the backend when a device turns up. A
 * device opened in the background waits in opening_ until adoptDevice passes it to setBackend,
 * which rebuilds the pool and raises the generation. acquireChannel forces that step first, so the
 * pending swap cannot void the number it returns.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <chrono>

#include "engine/core/context.h"
#include "engine/core/log.h"

namespace eng {

AudioSystem& audio() {
    return ctx().service<AudioSystem>();
}

AudioSystem::AudioSystem() {
    setBackend(std::make_unique<NullAudioBackend>());
}

AudioSystem::~AudioSystem() {
    if (opening_.valid()) opening_.wait(); // the device goes with the rest
}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> b) {
    // busy_ still describes the old backend here, so its sounds are stopped before the pool is
    // refilled. The constructor's call finds no backend yet.
    if (backend_)
        for (int i = 0; i < static_cast<int>(busy_.size()); ++i)
            if (busy_[static_cast<std::size_t>(i)]) backend_->stop(i);
    backend_ = b ? std::move(b) : std::make_unique<NullAudioBackend>();
    busy_.assign(static_cast<std::size_t>(std::max(0, backend_->channelCount())), false);
    ++generation_;
}

bool AudioSystem::openDevice(int channels) {
    std::string error;
    auto b = makeDeviceAudioBackend(channels, error);
    if (!b) {
        logLine("WARNING: no audio device, playing silently: " + error);
        return false;
    }
    setBackend(std::move(b));
    return true;
}

std::future<AudioSystem::OpenedDevice> AudioSystem::startOpeningDevice(int channels) {
    return std::async(std::launch::async, [channels] {
        OpenedDevice o;
        o.backend = makeDeviceAudioBackend(channels, o.error);
        releaseAudioThread();
        return o;
    });
}

void AudioSystem::openDeviceInBackground(std::future<OpenedDevice> opening) {
    if (!opening_.valid()) opening_ = std::move(opening);
}

void AudioSystem::adoptDevice(bool wait) {
    if (!opening_.valid()) return;
    if (!wait && opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // get() leaves opening_ invalid, so later calls return at once and a failed opening warns only
    // once.
    OpenedDevice o = opening_.get();
    if (!o.backend) {
        logLine("WARNING: no audio device, playing silently: " + o.error);
        return;
    }
    setBackend(std::move(o.backend));
}

int AudioSystem::acquireChannel() {
    adoptDevice(true);
    for (std::size_t i = 0; i < busy_.size(); ++i)
        if (!busy_[i]) {
            busy_[i] = true;
            return static_cast<int>(i);
        }
    return -1;
}

void AudioSystem::releaseChannel(int channel) {
    // Only the range is checked: a caller whose number dates from an earlier generation() could
    // stop a channel that now belongs to another source.
    if (channel < 0 || channel >= static_cast<int>(busy_.size())) return;
    backend_->stop(channel);
    busy_[static_cast<std::size_t>(channel)] = false;
}

int AudioSystem::busyChannels() const {
    return static_cast<int>(std::count(busy_.begin(), busy_.end(), true));
}

} // namespace eng
