// The audio device of a web page: a Web Audio context whose script processor asks the engine's
// mixer for each block of frames, on the page's one thread, between frames. Browsers start a
// page's audio suspended until the player touches, clicks or presses a key; the context is
// resumed on each such gesture until it runs (and again after the system took it away, as phones
// do for a call). Without Web Audio (node, an old browser) there is no device, and the game plays
// silently as a desktop without one does.
#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_mixer.h"

namespace eng {
namespace {

// Frames per block: at 48 kHz, 43 ms, more than a slow frame, so the page's frame loop never
// starves the sound.
constexpr int kBlockFrames = 2048;

// Opens the context and its processor, which calls `webAudioFill(backend, buffer, frames)` for
// each block and plays the 16-bit stereo left there. Returns the context's id, or 0 without Web
// Audio; the rate goes to `rate`.
// clang-format off
EM_JS(int, webAudioOpen, (void* backend, std::int16_t* buffer, int frames, int* rate), {
    const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Context || typeof document === 'undefined') return 0;
    let ctx;
    try {
        ctx = new Context({latencyHint : 'interactive'});
    } catch (e) {
        return 0;
    }
    const node = ctx.createScriptProcessor(frames, 0, 2);
    node.onaudioprocess = (e) => {
        const out = e.outputBuffer;
        const n = Math.min(out.length, frames);
        _webAudioFill(backend, buffer, n);
        const pcm = HEAP16.subarray(buffer >> 1, (buffer >> 1) + n * 2);
        const left = out.getChannelData(0), right = out.getChannelData(1);
        for (let i = 0; i < n; ++i) {
            left[i] = pcm[2 * i] / 32768;
            right[i] = pcm[2 * i + 1] / 32768;
        }
    };
    node.connect(ctx.destination);
    const unlock = () => {
        if (ctx.state !== 'running' && ctx.state !== 'closed') ctx.resume().catch(() => {});
    };
    const gestures = [ 'pointerdown', 'pointerup', 'touchstart', 'touchend', 'mousedown', 'click', 'keydown' ];
    for (const g of gestures) document.addEventListener(g, unlock, {capture : true, passive : true});
    const all = Module.webAudioContexts || (Module.webAudioContexts = {next : 1});
    const id = all.next++;
    all[id] = {ctx, node, unlock, gestures};
    HEAP32[rate >> 2] = ctx.sampleRate;
    return id;
});
// clang-format on

// clang-format off
EM_JS(void, webAudioClose, (int id), {
    const all = Module.webAudioContexts;
    const a = all && all[id];
    if (!a) return;
    a.node.onaudioprocess = null;
    a.node.disconnect();
    for (const g of a.gestures) document.removeEventListener(g, a.unlock, {capture : true});
    a.ctx.close().catch(() => {});
    delete all[id];
});
// clang-format on

class WebAudioBackend : public AudioBackend {
public:
    bool open(int channels, std::string& error) {
        buffer_.assign(static_cast<std::size_t>(kBlockFrames) * 2, 0);
        int rate = 0;
        id_ = webAudioOpen(this, buffer_.data(), kBlockFrames, &rate);
        if (id_ == 0 || rate <= 0) {
            error = "no Web Audio in this page";
            return false;
        }
        mixer_ = std::make_unique<AudioMixer>(channels, rate);
        return true;
    }
    ~WebAudioBackend() override {
        if (id_) webAudioClose(id_); // no block is asked for after this
    }

    // For the processor's callback.
    void fill(std::int16_t* out, int frames) {
        if (mixer_) mixer_->mix(out, frames);
    }

    const char* name() const override { return "Web Audio"; }
    int channelCount() const override { return mixer_ ? mixer_->channelCount() : 0; }
    bool playsSamples() const override { return true; }
    // The page has one thread: the mixer is never mixing while these run.
    void start(int channel, const std::shared_ptr<const AudioClip>& clip, std::int64_t startFrame, bool loop,
               float volume, float pitch) override {
        if (!mixer_) return;
        AudioMixer::Voice voice = mixer_->prepare(clip, startFrame, loop, pitch);
        mixer_->setVolume(channel, volume);
        mixer_->start(channel, voice);
    }
    void stop(int channel) override {
        AudioMixer::Voice none;
        if (mixer_) mixer_->start(channel, none);
    }
    void pause(int channel) override {
        if (mixer_) mixer_->pause(channel, true);
    }
    void resume(int channel) override {
        if (mixer_) mixer_->pause(channel, false);
    }
    void setVolume(int channel, float volume) override {
        if (mixer_) mixer_->setVolume(channel, volume);
    }
    void setPan(int channel, float pan) override {
        if (mixer_) mixer_->setPan(channel, pan);
    }

private:
    int id_ = 0;
    std::vector<std::int16_t> buffer_; // the block the processor reads
    std::unique_ptr<AudioMixer> mixer_;
};

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void webAudioFill(void* backend, std::int16_t* out, int frames) {
    static_cast<WebAudioBackend*>(backend)->fill(out, frames);
}

std::unique_ptr<AudioBackend> makeWebAudioBackend(int channels, std::string& error) {
    auto b = std::make_unique<WebAudioBackend>();
    if (!b->open(channels, error)) return nullptr;
    return b;
}

} // namespace eng
