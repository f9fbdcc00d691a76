#include "engine/audio/audio_backend.h"

// A build without SDL's audio device: Web Audio in a browser; elsewhere the game plays silently,
// as it does when a desktop has none.
namespace eng {

std::unique_ptr<AudioBackend> makeDeviceAudioBackend(int channels, std::string& error) {
#ifdef __EMSCRIPTEN__
    return makeWebAudioBackend(channels, error);
#else
    (void)channels;
    error = "no audio device in this build";
    return nullptr;
#endif
}

void releaseAudioThread() {}

} // namespace eng
