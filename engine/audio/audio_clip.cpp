#include "engine/audio/audio_clip.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace eng {
namespace {

// Nothing the game plays is longer than this; a file that claims more is refused rather than
// filling memory.
constexpr std::int64_t kMaxFrames = 48000LL * 60 * 20;

std::uint64_t nextClipId() {
    static std::uint64_t next = 0;
    return ++next;
}

struct Pcm {
    int frequency = 0, channels = 0;
    std::vector<std::int16_t> data;
};

bool decodeWav(const std::string& path, Pcm& out, std::string& error) {
    SDL_AudioSpec wav;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &buf, &len)) {
        error = SDL_GetError();
        return false;
    }
    int bytes = SDL_AUDIO_BITSIZE(wav.format) / 8;
    std::size_t count = bytes > 0 ? len / static_cast<Uint32>(bytes) : 0;
    out.frequency = wav.freq;
    out.channels = wav.channels;
    out.data.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Uint8* p = buf + i * static_cast<std::size_t>(bytes);
        float v = 0;
        switch (wav.format) {
        case AUDIO_U8: v = (static_cast<float>(*p) - 128.0f) / 128.0f; break;
        case AUDIO_S8: v = static_cast<float>(static_cast<Sint8>(*p)) / 128.0f; break;
        case AUDIO_S16LSB: v = static_cast<float>(static_cast<Sint16>(p[0] | (p[1] << 8))) / 32768.0f; break;
        case AUDIO_S16MSB: v = static_cast<float>(static_cast<Sint16>(p[1] | (p[0] << 8))) / 32768.0f; break;
        case AUDIO_S32LSB: {
            Sint32 s;
            std::memcpy(&s, p, 4);
            v = static_cast<float>(static_cast<Sint32>(SDL_SwapLE32(static_cast<Uint32>(s)))) / 2147483648.0f;
            break;
        }
        case AUDIO_F32LSB: {
            Uint32 u;
            std::memcpy(&u, p, 4);
            u = SDL_SwapLE32(u);
            std::memcpy(&v, &u, 4);
            break;
        }
        default:
            SDL_FreeWAV(buf);
            error = "unsupported sample format";
            return false;
        }
        out.data[i] = static_cast<std::int16_t>(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    }
    SDL_FreeWAV(buf);
    return true;
}

bool decodeOgg(const std::string& path, Pcm& out, std::string& error) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) {
        error = "not an Ogg Vorbis stream";
        return false;
    }
    vorbis_info* info = ov_info(&vf, -1);
    if (!info || info->channels <= 0 || info->rate <= 0) {
        ov_clear(&vf);
        error = "no audio stream";
        return false;
    }
    out.frequency = static_cast<int>(info->rate);
    out.channels = info->channels;
    char buf[8192];
    int section = 0;
    for (;;) {
        long n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section);
        if (n == 0) break;
        if (n == OV_HOLE) continue; // a gap in the data: carry on after it
        if (n < 0) {
            ov_clear(&vf);
            error = "damaged Ogg Vorbis data";
            return false;
        }
        vorbis_info* now = ov_info(&vf, section);
        if (!now || now->channels != out.channels || now->rate != out.frequency) {
            ov_clear(&vf);
            error = "streams of different formats in one file";
            return false;
        }
        std::size_t old = out.data.size();
        out.data.resize(old + static_cast<std::size_t>(n) / 2);
        std::memcpy(out.data.data() + old, buf, static_cast<std::size_t>(n) / 2 * 2);
        if (static_cast<std::int64_t>(out.data.size()) / out.channels > kMaxFrames) {
            ov_clear(&vf);
            error = "longer than any clip the game plays";
            return false;
        }
    }
    ov_clear(&vf);
    return true;
}

bool decode(const std::string& path, Pcm& out, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "cannot open " + path;
        return false;
    }
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    bool ok = ext == ".ogg" ? decodeOgg(path, out, error) : ext == ".wav" ? decodeWav(path, out, error) : false;
    if (!ok && ext != ".ogg" && ext != ".wav") error = "not a WAV or OGG file: " + path;
    if (ok && (out.channels <= 0 || out.frequency <= 0)) {
        error = "no audio in " + path;
        return false;
    }
    if (ok && static_cast<std::int64_t>(out.data.size()) / out.channels > kMaxFrames) {
        error = "longer than any clip the game plays";
        return false;
    }
    if (ok) out.data.resize(out.data.size() / static_cast<std::size_t>(out.channels) * static_cast<std::size_t>(out.channels));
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
    c->data_ = std::move(pcm.data);
    c->id_ = nextClipId();
    return c;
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
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string ext = it->path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (it->is_regular_file(ec) && (ext == ".wav" || ext == ".ogg")) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end(), [](auto& a, auto& b) { return a.filename().string() < b.filename().string(); });
    for (auto& f : files) {
        std::string error;
        if (auto c = loadFile(f.string(), &error)) out.push_back(std::move(c));
        else logLine("WARNING: audio clip " + f.string() + " not loaded: " + error);
    }
    return out;
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, int frequency, int channels,
                                                  std::vector<std::int16_t> samples) {
    std::shared_ptr<AudioClip> c(new AudioClip());
    c->name_ = std::move(name);
    c->frequency_ = frequency > 0 ? frequency : 44100;
    c->channels_ = channels > 0 ? channels : 1;
    samples.resize(samples.size() / static_cast<std::size_t>(c->channels_) * static_cast<std::size_t>(c->channels_));
    c->frames_ = static_cast<std::int64_t>(samples.size()) / c->channels_;
    c->data_ = std::move(samples);
    c->id_ = nextClipId();
    return c;
}

bool AudioClip::loadAudioData() {
    if (isLoaded()) return true;
    Pcm pcm;
    std::string error;
    if (!decode(path_, pcm, error) || pcm.channels != channels_ || pcm.frequency != frequency_) {
        logLine("WARNING: audio clip " + name_ + " cannot be read again: " + (error.empty() ? "file changed" : error));
        return false;
    }
    data_ = std::move(pcm.data);
    data_.resize(static_cast<std::size_t>(frames_ * channels_));
    return true;
}

void AudioClip::unloadAudioData() {
    if (path_.empty()) return;
    data_.clear();
    data_.shrink_to_fit();
}

} // namespace eng
