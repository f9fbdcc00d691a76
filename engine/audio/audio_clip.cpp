/*
 * Turns sound files or samples made in code into clips. Loading by resource path, or a whole
 * folder at a time, ends in `loadFile`, which decodes the file, records its name, rate, channels
 * and frame count, and drops the samples. `read` decodes the same path again once samples are
 * wanted, and `unloadAudioData` lets go of them. Both decodes go through one helper, so a file is
 * held to the same checks each time.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/audio_decoder.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace eng {
namespace {

// Nothing the game plays is longer than this; a file that claims more is refused rather than
// filling memory.
constexpr std::int64_t kMaxFrames = 48000LL * 60 * 20;

// Ids start at 1 and are not reused; the mixer keys its sample cache by them, so even two clips of
// the same file need different ones.
std::uint64_t nextClipId() {
    static std::uint64_t next = 0;
    return ++next;
}

bool decode(const std::string& path, Pcm& out, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "cannot open " + path;
        return false;
    }
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    bool ok = ext == ".ogg"   ? decodeOgg(path, kMaxFrames, out, error)
              : ext == ".wav" ? decodeWav(path, out, error)
                              : false;
    // Only an unknown extension gets its message here; a decoder that failed has set its own.
    if (!ok && ext != ".ogg" && ext != ".wav") error = "not a WAV or OGG file: " + path;
    // Must come before the division by `out.channels` below.
    if (ok && (out.channels <= 0 || out.frequency <= 0)) {
        error = "no audio in " + path;
        return false;
    }
    // The WAV decoder takes no frame limit, so an overlong WAV is caught here, after decoding.
    if (ok && static_cast<std::int64_t>(out.data.size()) / out.channels > kMaxFrames) {
        error = "longer than any clip the game plays";
        return false;
    }
    // Drops a trailing partial frame: 7 stereo samples become 7 / 2 * 2 = 6.
    if (ok)
        out.data.resize(out.data.size() / static_cast<std::size_t>(out.channels) *
                        static_cast<std::size_t>(out.channels));
    return ok;
}

} // namespace

std::shared_ptr<AudioClip> AudioClip::loadFile(const std::string& path, std::string* error) {
    Pcm pcm;
    std::string err;
    if (!decode(path, pcm, err)) {
        if (error) *error = err;
        return nullptr;
    }
    std::shared_ptr<AudioClip> c(new AudioClip());
    c->name_ = std::filesystem::path(path).stem().string();
    c->path_ = path;
    c->frequency_ = pcm.frequency;
    c->channels_ = pcm.channels;
    c->frames_ = static_cast<std::int64_t>(pcm.data.size()) / pcm.channels;
    c->id_ = nextClipId();
    return c; // the samples go with pcm: read again when a device plays the clip
}

std::shared_ptr<AudioClip> AudioClip::load(std::string_view resource) {
    std::string error;
    auto c = loadFile(Resources::dataFile(resource), &error);
    if (!c) logLine("WARNING: audio clip " + std::string(resource) + " not loaded: " + error);
    return c;
}

std::vector<std::shared_ptr<AudioClip>> AudioClip::loadFolder(std::string_view resourceFolder) {
    namespace fs = std::filesystem;
    std::vector<std::shared_ptr<AudioClip>> out;
    // The folder behind "Audio/Sounds" is where the clip "Audio/Sounds/X" would be.
    fs::path dir = fs::path(Resources::dataFile(std::string(resourceFolder) + "/_")).parent_path();
    std::error_code ec;
    std::vector<fs::path> files;
    // A folder that is missing or cannot be listed sets `ec` and ends the loop, which gives an
    // empty list, not an error.
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string ext = it->path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (it->is_regular_file(ec) && (ext == ".wav" || ext == ".ogg")) files.push_back(it->path());
    }
    // Directory iteration has no set order, so sorting makes the result the same on every machine.
    std::sort(files.begin(), files.end(),
              [](auto& a, auto& b) { return a.filename().string() < b.filename().string(); });
    for (auto& f : files) {
        std::string error;
        if (auto c = loadFile(f.string(), &error))
            out.push_back(std::move(c));
        else
            logLine("WARNING: audio clip " + f.string() + " not loaded: " + error);
    }
    return out;
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, int frequency, int channels,
                                                  std::vector<std::int16_t> samples) {
    std::shared_ptr<AudioClip> c(new AudioClip());
    c->name_ = std::move(name);
    c->frequency_ = frequency > 0 ? frequency : 44100;
    c->channels_ = channels > 0 ? channels : 1;
    // Keeps whole frames only: 5 stereo samples become 4, and `frames_` is 2.
    samples.resize(samples.size() / static_cast<std::size_t>(c->channels_) *
                   static_cast<std::size_t>(c->channels_));
    c->frames_ = static_cast<std::int64_t>(samples.size()) / c->channels_;
    c->data_ = std::move(samples);
    c->id_ = nextClipId();
    return c;
}

bool AudioClip::read() const {
    if (isLoaded()) return true;
    Pcm pcm;
    std::string error;
    // Rate and channel count were fixed at load and callers may have worked from them, so a file
    // that now differs in either is refused.
    if (!decode(path_, pcm, error) || pcm.channels != channels_ || pcm.frequency != frequency_) {
        logLine("WARNING: audio clip " + name_ +
                " cannot be read again: " + (error.empty() ? "file changed" : error));
        return false;
    }
    data_ = std::move(pcm.data);
    // `samples()` and `length()` must stay true: if the file has changed length, the data is cut
    // to `frames_` or padded with zeros, which are silence.
    data_.resize(static_cast<std::size_t>(frames_ * channels_));
    return true;
}

void AudioClip::unloadAudioData() {
    // Without a path there is no file to read the samples back from.
    if (path_.empty()) return;
    data_.clear();
    data_.shrink_to_fit();
}

} // namespace eng
