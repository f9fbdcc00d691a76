#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A sound or a piece of music: 16-bit samples, interleaved by channel. Clips from files
// (WAV or OGG Vorbis) hold their samples only while something plays them: a file is read whole
// at load, to check it and count its frames, and then let go of until an audio device asks for
// it (data(), loadAudioData). Their name, length and sample count stay known.
class AudioClip {
public:
    // Decodes a file; null with `error` set when it is missing, damaged or not WAV/OGG.
    static std::shared_ptr<AudioClip> loadFile(const std::string& path, std::string* error = nullptr);
    // A clip by resource path ("Audio/Sounds/00_ClickTap"); logs a "WARNING: " line and answers
    // null when it cannot be read.
    static std::shared_ptr<AudioClip> load(std::string_view resource);
    // Every clip in a resource folder ("Audio/Sounds"), ordered by file name; unreadable files
    // are logged and left out.
    static std::vector<std::shared_ptr<AudioClip>> loadFolder(std::string_view resourceFolder);
    // A clip made in code (generated sounds, tests).
    static std::shared_ptr<AudioClip> fromSamples(std::string name, int frequency, int channels,
                                                  std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Sample frames per channel.
    std::int64_t samples() const { return frames_; }
    float length() const {
        return frequency_ > 0 ? static_cast<float>(frames_) / static_cast<float>(frequency_) : 0;
    }
    const std::string& path() const { return path_; }
    std::uint64_t id() const { return id_; }

    bool isLoaded() const { return !data_.empty() || frames_ == 0; }
    // Reads the samples of a clip from a file (a no-op when loaded); false when the file can no
    // longer be read.
    bool loadAudioData() { return read(); }
    // Frees the samples of a clip from a file; a clip made in code keeps them.
    void unloadAudioData();
    // The samples, read first when they are not held; none when the file can no longer be read.
    const std::vector<std::int16_t>& data() const {
        read();
        return data_;
    }

private:
    AudioClip() = default;
    bool read() const;
    std::string name_;
    std::string path_;
    int frequency_ = 0;
    int channels_ = 0;
    std::int64_t frames_ = 0;
    mutable std::vector<std::int16_t> data_; // read on demand
    std::uint64_t id_ = 0;
};

} // namespace eng
